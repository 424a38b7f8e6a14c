// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The 50 % benefit: its five conditions, what a grant locks and a withdrawal
// releases, the space bar and the mouse-ups that toggle nothing, and the
// choices that untick a granted benefit.
#include <QTest>

#include "probes.h"
#include "support/calculator.h"
#include "support/steps.h"

using steps::Q;
using steps::Shown;

namespace {

// The tests compare the box's title and text with these strings in full, so a changed letter,
// space or line break in the message fails the refused rows.
const char RefusalTitle[] = "Помилка вибору коефіцієнтів";
const char RefusalText[] =
    "Знижка можлива при типі договору ІІІ\n"
    "Об'єм двигуна має бути не більше 2500 см.куб. (К1)\n"
    "Тільки для фізичних осіб (К3)\n"
    "В договір додатково не вписуються інші особи (К5)\n"
    "Ліміт відповідальності по майну тільки 25 500 грн.";

// Zone 1, over 10 years of experience, no fraud: with one of the first five
// categories, a natural person and one person the benefit can be granted.
const QStringList Base{"pick K2_CB 0", "pick K4_CB 3", "pick K6_CB 0"};
// The three picks come after Base, and callers append more steps behind them. Steps run in list
// order, so a later pick for the same field replaces the earlier one: Grantable(2) followed by
// "pick K5_CB 1" ends with two persons. Categories 0 to 4 make a grantable quote; 5 and above
// leave the category as the failing condition.
QStringList Grantable(int category)
{
    return Base + QStringList{QString("pick K1_CB %1").arg(category), "pick K3_CB 1", "pick K5_CB 0"};
}

// What the benefit's rule may change, as shown.
QStringList Offers(const TForm1 &f)
{
    // Builds a snapshot to compare before and after an action: nine entries for visibility and
    // enabling, then seven for the latches, such as "Lim50B shown enabled" and "Lim50B up". The
    // control's name is in each entry, so a failed comparison tells which one changed.
    QStringList shown;
    // The list type is spelled out because the pointers are of more than one class and a bare
    // braced list could not deduce a common base.
    for (const tk::Control *c : std::initializer_list<const tk::Control *>{
             f.ManyDogL, f.ManyDogL2, f.ManyDogB0, f.ManyDogB1, f.ManyDogB2, f.ManyDogB3, f.Lim25B, f.Lim50B, f.Lim75B})
        shown << Q(c->Name()) + (c->Visible() ? " shown" : " hidden") + (c->Enabled() ? " enabled" : " disabled");
    // The latch is recorded apart from visibility, since a hidden button can still be down.
    // ManyDogL and ManyDogL2 are left out here because only the buttons are asked for a latch.
    for (const tk::LatchButton *b : {f.ManyDogB0, f.ManyDogB1, f.ManyDogB2, f.ManyDogB3, f.Lim25B, f.Lim50B, f.Lim75B})
        shown << Q(b->Name()) + (b->Down() ? " down" : " up");
    return shown;
}

}  // namespace

// Each run of a test function builds its own Calculator, so no choice, box or sum carries over
// from one row to the next. Qt Test finds the private slots through the meta-object and feeds each
// test from the slot of the same name ending in _data.
class BenefitTest : public QObject {
    Q_OBJECT

private slots:
    void grantedOnlyWhenEveryConditionHolds_data()
    {
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<QString>("by");
        // Sums are compared as displayed text, with a decimal comma. The halved sum comes from the
        // full price without a discount: B1 costs 279,39, half is 139,695, and the label shows
        // 139,70.
        QTest::addColumn<QString>("halved");  // empty: refused

        const QString click = "click Pension", space = "key Pension space";
        QTest::newRow("A1") << Grantable(0) << click << "31,87";
        QTest::newRow("A2, motorcycles from 300 cm³") << Grantable(1) << click << "106,25";
        QTest::newRow("B1") << Grantable(2) << click << "139,70";
        QTest::newRow("B2") << Grantable(3) << click << "184,95";
        QTest::newRow("B3, 2000 to 3000 cm³") << Grantable(4) << click << "273,49";
        QTest::newRow("B2 by the space bar") << Grantable(3) << space << "184,95";
        // The paste runs after the pick and replaces the category's text. The same 31,87 as in the
        // A1 row shows that the text still counts as that item despite its small letters.
        QTest::newRow("A1 typed in small letters")
            << Grantable(0) + QStringList{"paste K1_CB \"a1    мотоцикли та моторолери  до 300 см\""} << click
            << "31,87";
        QTest::newRow("one person typed in other letters")
            << Grantable(2) + QStringList{"paste K5_CB \"Одна Особа\""} << click << "139,70";

        QTest::newRow("nothing chosen yet") << QStringList{} << click << "";
        // Apart from the row with nothing chosen, each refused row breaks a single condition and
        // keeps the other four, so a rule that forgot one of them would grant the benefit in that
        // condition's rows.
        QTest::newRow("B4, cars from 3000 cm³") << Grantable(5) << click << "";
        QTest::newRow("C1 lorries") << Grantable(6) << click << "";
        QTest::newRow("C2 lorries") << Grantable(7) << click << "";
        QTest::newRow("D1 buses") << Grantable(8) << click << "";
        QTest::newRow("E trailers") << Grantable(10) << click << "";
        QTest::newRow("F trailers") << Grantable(11) << click << "";
        QTest::newRow("no category") << Base + QStringList{"pick K3_CB 1", "pick K5_CB 0"} << click << "";
        // The row starts from a grantable quote and only then overwrites the text, so the refusal
        // comes from the unmatched category and not from a choice left empty.
        QTest::newRow("a category text that matches no item")
            << Grantable(0) + QStringList{"paste K1_CB \"A1\""} << click << "";
        QTest::newRow("a legal entity") << Grantable(2) + QStringList{"pick K3_CB 0"} << click << "";
        QTest::newRow("no kind of insured") << Base + QStringList{"pick K1_CB 2", "pick K5_CB 0"} << click << "";
        QTest::newRow("two persons") << Grantable(2) + QStringList{"pick K5_CB 1"} << click << "";
        QTest::newRow("3-5 persons") << Grantable(2) + QStringList{"pick K5_CB 2"} << click << "";
        QTest::newRow("no number of persons") << Base + QStringList{"pick K1_CB 2", "pick K3_CB 1"} << click << "";
        // The limit is the last condition. It is raised after the other choices are made, so
        // nothing but the limit stands in the way of the grant.
        QTest::newRow("50 000") << Grantable(2) + QStringList{"click Lim50B"} << click << "";
        QTest::newRow("75 000") << Grantable(2) + QStringList{"click Lim75B"} << click << "";
        QTest::newRow("B4 by the space bar") << Grantable(5) << space << "";
        QTest::newRow("75 000 by the space bar") << Grantable(2) + QStringList{"click Lim75B"} << space << "";
    }

    void grantedOnlyWhenEveryConditionHolds()
    {
        QFETCH(QStringList, choices);
        QFETCH(QString, by);
        QFETCH(QString, halved);
        test::Calculator calc;
        TForm1 &f = calc.form();
        // A discount button is clicked last in every row, before the benefit is tried. Without it
        // the test could not tell a grant that releases the discount from one that ignores it, nor
        // see that a refusal leaves it alone.
        steps::Run(calc, choices + QStringList{"click ManyDogB2"});
        // Boxes raised by the preparation are thrown away here, so the counts below concern the
        // benefit action alone.
        calc.takeBoxes();
        // Both sums are read after the discount click, because that is the state a refusal has to
        // leave untouched.
        const QString before = Shown(calc, "SumaL"), dueBefore = Shown(calc, "SumaBigL");
        const QStringList offersBefore = Offers(f);

        steps::Run(calc, by);
        const std::vector<tk::BoxRequest> boxes = calc.takeBoxes();
        // This holds for a grant and a refusal alike: the benefit shows in SumaBigL, while SumaL
        // keeps the sum it had.
        QCOMPARE(Shown(calc, "SumaL"), before);
        // A refusal must untick the box again, show one message and change neither the payment nor
        // the offers. The return keeps these rows away from the checks meant for a grant.
        if (halved.isEmpty()) {
            QVERIFY(!f.Pension->Checked());
            QVERIFY(f.Pension->FontColor() == tk::clBlack);
            // The count is checked before boxes[0] is read. QCOMPARE leaves the function on
            // failure, so an empty vector is never indexed.
            QCOMPARE(boxes.size(), std::size_t(1));
            QVERIFY(boxes[0].kind == tk::BoxKind::Message);
            QCOMPARE(Q(boxes[0].title), QString(RefusalTitle));
            QCOMPARE(Q(boxes[0].text), QString(RefusalText));
            QCOMPARE(Shown(calc, "SumaBigL"), dueBefore);
            QCOMPARE(Offers(f), offersBefore);
            return;
        }
        QCOMPARE(boxes.size(), std::size_t(0));
        QVERIFY(f.Pension->Checked());
        QVERIFY(f.Pension->FontColor() == tk::clGreen);
        // The expected sum is half the price without the ManyDogB2 discount, so a grant that
        // halved the discounted price would fail here.
        QCOMPARE(Shown(calc, "SumaBigL"), halved);
        for (const tk::Control *c : std::initializer_list<const tk::Control *>{f.ManyDogL, f.ManyDogL2, f.ManyDogB0,
                                                                               f.ManyDogB1, f.ManyDogB2, f.ManyDogB3})
            QVERIFY2(!c->Visible(), c->Name().c_str());
        // The row is hidden by now, yet its latches still matter: the selection has to move from
        // ManyDogB2 back to ManyDogB0.
        QVERIFY(f.ManyDogB0->Down() && !f.ManyDogB2->Down());
        // Lim25B stays selected and usable while the two higher limits are disabled, so the limit
        // condition cannot be broken once the benefit is granted.
        QVERIFY(f.Lim25B->Down() && f.Lim25B->Enabled());
        QVERIFY(!f.Lim50B->Enabled() && !f.Lim75B->Enabled());
    }

    // A row a line, its columns side by side.
    // clang-format off
    void withdrawnByASecondChange_data()
    {
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("by");
        QTest::addColumn<QString>("halved");
        QTest::addColumn<QString>("full");
        // The halved column is half of the full one: 369,90 gives 184,95. For 6 months half of
        // 258,93 is 129,465, shown as 129,47.
        QTest::newRow("12 months, by clicks") << "SB12" << "click Pension" << "184,95" << "369,90";
        QTest::newRow("12 months, by the space bar") << "SB12" << "key Pension space" << "184,95" << "369,90";
        QTest::newRow("6 months, by clicks") << "SB6" << "click Pension" << "129,47" << "258,93";
        QTest::newRow("9 months, by the space bar") << "SB9" << "key Pension space" << "157,21" << "314,42";
    }
    // clang-format on

    void withdrawnByASecondChange()
    {
        QFETCH(QString, term);
        QFETCH(QString, by);
        QFETCH(QString, halved);
        QFETCH(QString, full);
        test::Calculator calc;
        TForm1 &f = calc.form();
        steps::Run(calc, QStringList{"click " + term} + Grantable(3));
        // The same action is run twice. The first must grant the benefit, which the halved sum
        // proves, and the second must take it back; without the check in between, an action that
        // did nothing would pass as a withdrawal.
        steps::Run(calc, by);
        QCOMPARE(Shown(calc, "SumaBigL"), halved);
        steps::Run(calc, by);
        // The boxes are taken for the first time in this run, so the zero covers the preparation,
        // the grant and the withdrawal together.
        QCOMPARE(calc.takeBoxes().size(), std::size_t(0));
        QVERIFY(!f.Pension->Checked());
        QVERIFY(f.Pension->FontColor() == tk::clBlack);
        QCOMPARE(Shown(calc, "SumaBigL"), full);
        // The withdrawal leaves no discount and the lowest limit selected, whatever the term. The
        // term decides only whether the other buttons can be used again.
        QVERIFY(f.ManyDogB0->Down() && f.Lim25B->Down());
        // The discount row and the raised limits come back only under 12 months.
        const bool twelve = term == u"SB12";
        QCOMPARE(f.ManyDogB0->Visible(), twelve);
        QCOMPARE(f.Lim50B->Enabled(), twelve);
        QCOMPARE(f.Lim75B->Enabled(), twelve);
        QCOMPARE(Q(probe::OfferRuleBroken(f)), QString());
    }

    // A right click, or a left press released off the box, toggles nothing;
    // the rule still runs on the box as it stands.
    void aMouseUpThatTogglesNothingRunsTheRuleAsItStands_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("refused");
        // Left empty in the refused rows, where the test compares the payment with the one read
        // before the action.
        QTest::addColumn<QString>("due");

        // Two persons break one condition, and the discount is chosen so that the test can see a
        // refusal leave it in place.
        const QStringList failing = Grantable(2) + QStringList{"pick K5_CB 1", "click ManyDogB2"};
        const QStringList allowed = Grantable(3) + QStringList{"click ManyDogB2"};
        const QStringList granted = Grantable(3) + QStringList{"click Pension"};
        QTest::newRow("right click, a condition failing") << failing << "rclick Pension" << false << true << "";
        QTest::newRow("press off the box, a condition failing") << failing << "press Pension" << false << true << "";
        // The conditions hold but the box stays unticked, so nothing is halved. The rule still
        // releases the discount, which brings the payment to the full 369,90.
        QTest::newRow("right click, allowed: the discount is released")
            << allowed << "rclick Pension" << false << false << "369,90";
        QTest::newRow("press off the box, allowed: the discount is released")
            << allowed << "press Pension" << false << false << "369,90";
        // The box is already ticked and must stay so: the payment remains 184,95 and is not halved
        // a second time.
        QTest::newRow("right click on the granted box") << granted << "rclick Pension" << true << false << "184,95";
        QTest::newRow("press off the granted box") << granted << "press Pension" << true << false << "184,95";
    }

    void aMouseUpThatTogglesNothingRunsTheRuleAsItStands()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, action);
        QFETCH(bool, checked);
        QFETCH(bool, refused);
        QFETCH(QString, due);
        test::Calculator calc;
        TForm1 &f = calc.form();
        steps::Run(calc, before);
        // Only boxes raised by the mouse action itself may count towards the refusal.
        calc.takeBoxes();
        const QString dueBefore = Shown(calc, "SumaBigL");
        steps::Run(calc, action);
        const std::vector<tk::BoxRequest> boxes = calc.takeBoxes();
        QCOMPARE(f.Pension->Checked(), checked);
        // The colour has to agree with the tick even though the action did not change it.
        QVERIFY(f.Pension->FontColor() == (checked ? tk::clGreen : tk::clBlack));
        if (refused) {
            QCOMPARE(boxes.size(), std::size_t(1));
            QCOMPARE(Q(boxes[0].text), QString(RefusalText));
            QVERIFY(f.ManyDogB2->Down());
            QCOMPARE(Shown(calc, "SumaBigL"), dueBefore);
            return;
        }
        QCOMPARE(boxes.size(), std::size_t(0));
        // In the allowed rows this shows the discount released. In the granted rows none was
        // chosen, and the action must not select one.
        QVERIFY(f.ManyDogB0->Down() && !f.ManyDogB2->Down());
        QCOMPARE(Shown(calc, "SumaBigL"), due);
        QCOMPARE(Q(probe::OfferRuleBroken(f)), QString());
    }

    // Choosing a category, kind of insured or number of persons that the
    // benefit excludes unticks it; the other choices keep it.
    // A row a line, its columns side by side.
    // clang-format off
    void choicesThatUntickAGrantedBenefit_data()
    {
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("kept");

        QTest::newRow("B4, cars from 3000 cm³") << "SB12" << "pick K1_CB 5" << false;
        QTest::newRow("F trailers") << "SB12" << "pick K1_CB 11" << false;
        QTest::newRow("a category text that matches no item") << "SB12" << "paste K1_CB \"xyz\"" << false;
        QTest::newRow("a legal entity") << "SB12" << "pick K3_CB 0" << false;
        QTest::newRow("a kind typed that matches none") << "SB12" << "paste K3_CB \"Страхувальник\"" << false;
        QTest::newRow("two persons") << "SB12" << "pick K5_CB 1" << false;
        QTest::newRow("3-5 persons") << "SB12" << "pick K5_CB 2" << false;
        // These two rows run under terms shorter than 12 months, where the discount row and the
        // higher limits are not on offer, to show that the untick does not depend on them.
        QTest::newRow("two persons under 6 months") << "SB6" << "pick K5_CB 1" << false;
        QTest::newRow("a legal entity under 11 months") << "SB11" << "pick K3_CB 0" << false;
        // Moving to another of the first five categories keeps the benefit, as does picking again
        // the item that is already chosen.
        QTest::newRow("B3") << "SB12" << "pick K1_CB 4" << true;
        QTest::newRow("A1") << "SB12" << "pick K1_CB 0" << true;
        QTest::newRow("a natural person again") << "SB12" << "pick K3_CB 1" << true;
        QTest::newRow("one person again") << "SB12" << "pick K5_CB 0" << true;
        // Zone, experience, fraud, the K2 step, the past class and the term are not among the five
        // conditions, so changing them must leave the tick alone.
        QTest::newRow("another zone") << "SB12" << "pick K2_CB 3" << true;
        QTest::newRow("another experience") << "SB12" << "pick K4_CB 0" << true;
        QTest::newRow("fraud attempts") << "SB12" << "pick K6_CB 1" << true;
        QTest::newRow("a K2 step") << "SB12" << "arrow UpDownK2 next" << true;
        QTest::newRow("a past class") << "SB12" << "arrow KlassUD next" << true;
        QTest::newRow("12 months again") << "SB12" << "click SB12" << true;
        QTest::newRow("7 months") << "SB12" << "click SB7" << true;
    }
    // clang-format on

    void choicesThatUntickAGrantedBenefit()
    {
        QFETCH(QString, term);
        QFETCH(QString, choice);
        QFETCH(bool, kept);
        test::Calculator calc;
        TForm1 &f = calc.form();
        steps::Run(calc, QStringList{"click " + term} + Grantable(2) + QStringList{"click Pension"});
        // Proves the grant before the choice is made. Without it, a benefit that was never granted
        // would pass the rows that expect an unticked box.
        QVERIFY(f.Pension->Checked());
        steps::Run(calc, choice);
        QCOMPARE(f.Pension->Checked(), kept);
        QVERIFY(f.Pension->FontColor() == (kept ? tk::clGreen : tk::clBlack));
        // Unticking must not hide the box, so the benefit can be tried again after another choice.
        QVERIFY(f.Pension->Visible());
        QCOMPARE(Q(probe::OfferRuleBroken(f)), QString());
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code is included at
// the end, after the definition.
QTEST_MAIN(BenefitTest)
#include "benefit_test.moc"
