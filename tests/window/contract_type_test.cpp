// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Contract type and vehicle category: what each type click leaves, the
// category boxes of type II, and the runs of their handler while they are
// unticked on the way out of type II.
#include <QTest>

#include "probes.h"
#include "support/calculator.h"
#include "support/steps.h"

using steps::Q;
using steps::Shown;

namespace {

// The tests look up each box by these names and save one tick per index, so the order A to F must
// stay the same wherever the array is walked.
const char *const Boxes[] = {"K1A", "K1B", "K1C", "K1D", "K1E", "K1F"};

// Choices under type III from which each type click is tried.
const QStringList ChosenUnderTypeIII{"pick K1_CB 3", "pick K2_CB 0", "arrow UpDownK2 next", "pick K5_CB 2",
                                     "click ManyDogB2"};
const QStringList GrantedBenefit{"pick K1_CB 0", "pick K3_CB 1", "pick K5_CB 0", "click Pension"};

}  // namespace

// Each test function builds its own test::Calculator, so no choice, tick or latched button carries
// over from one data row to the next.
class ContractTypeTest : public QObject {
    Q_OBJECT

private slots:
    // A row a line, its columns side by side.
    // clang-format off
    void eachTypeClickLeavesItsState_data()
    {
        // The steps in "before" run first, then the button named in "type" is clicked once. The ek
        // columns hold the texts expected afterwards, with a decimal comma.
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("ek1");
        QTest::addColumn<QString>("ek2");
        QTest::addColumn<QString>("ek5");

        // With nothing chosen K1 and K2 read 0 under type I, while K5 is already 1. Type II starts
        // K1 at 1 as well, and type III leaves all three at 0.
        QTest::newRow("I at start") << QStringList{} << "Tip1" << "0" << "0" << "1";
        QTest::newRow("II at start") << QStringList{} << "Tip2" << "1" << "0" << "1";
        QTest::newRow("III, latched at start") << QStringList{} << "Tip3" << "0" << "0" << "0";
        // The category survives the click, so K1 is still 0,94. K2 was stepped once above 1,5 and
        // falls back to 1,5, and K5 becomes 1 in place of the value for the persons chosen under
        // type III.
        QTest::newRow("I after choices under III") << ChosenUnderTypeIII << "Tip1" << "0,94" << "1,5" << "1";
        QTest::newRow("II after choices under III") << ChosenUnderTypeIII << "Tip2" << "1" << "1,5" << "1";
        QTest::newRow("III again after choices") << ChosenUnderTypeIII << "Tip3" << "0,94" << "1,5" << "0";
        QTest::newRow("I again after choices under I")
            << QStringList{"click Tip1", "pick K1_CB 2", "pick K2_CB 1", "arrow UpDownK2 next"} << "Tip1" << "0,71"
            << "1,2" << "1";
        // The ticked boxes would give 3,58, the value of D. Expecting 3,04 proves that K1 comes
        // from the category list again once type II is left.
        QTest::newRow("I from II with B and D ticked")
            << QStringList{"pick K1_CB 8", "click Tip2", "click K1B", "click K1D"} << "Tip1" << "3,04" << "0" << "1";
        QTest::newRow("III from II with B and D ticked")
            << QStringList{"pick K1_CB 9", "click Tip2", "click K1B", "click K1D"} << "Tip3" << "3,58" << "0" << "0";
        // B stays ticked but K1 reads 1, not B's 1,41: the type click writes 1 without reading the
        // boxes.
        QTest::newRow("II again with B ticked") << QStringList{"click Tip2", "click K1B"} << "Tip2" << "1" << "0"
                                                << "1";
        QTest::newRow("I from a granted benefit") << GrantedBenefit << "Tip1" << "0,27" << "0" << "1";
        QTest::newRow("II from a granted benefit") << GrantedBenefit << "Tip2" << "1" << "0" << "1";
        QTest::newRow("III from a granted benefit") << GrantedBenefit << "Tip3" << "0,27" << "0" << "0";
        QTest::newRow("I under 3 months") << QStringList{"click SB3", "pick K1_CB 1"} << "Tip1" << "0,54" << "0"
                                          << "1";
        QTest::newRow("III under 11 months after II") << QStringList{"click Tip2", "click SB11"} << "Tip3" << "0"
                                                      << "0" << "0";
        // The limit outlives the type click and changes the K2 that is looked up: the first zone
        // gives 1,73 here, against 1,5 under the 25 500 limit. The range buttons stay hidden.
        QTest::newRow("III keeps 50 000 latched") << QStringList{"pick K2_CB 0", "click Lim50B"} << "Tip3" << "0"
                                                  << "1,73" << "0";
        QTest::newRow("II keeps 75 000 latched") << QStringList{"pick K2_CB 4", "click Lim75B"} << "Tip2" << "1"
                                                 << "0,7" << "1";
    }
    // clang-format on

    void eachTypeClickLeavesItsState()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, type);
        QFETCH(QString, ek1);
        QFETCH(QString, ek2);
        QFETCH(QString, ek5);
        test::Calculator calc;
        TForm1 &f = calc.form();
        steps::Run(calc, before);
        // Read before the click, so that the check on Lim25B further down compares the limit with
        // what it was and not with itself.
        const bool raisedLimit = !f.Lim25B->Down();
        // The ticks are saved before the click because leaving type II clears them, and the loop
        // below needs the old ones to tell kept from cleared.
        std::vector<bool> ticks;
        for (const char *box : Boxes)
            ticks.push_back(static_cast<tk::CheckBox &>(calc.control(box)).Checked());

        steps::Run(calc, "click " + type);

        const bool typeII = type == u"Tip2", typeIII = type == u"Tip3";
        // The static_cast checks nothing at run time, so "type" must name a LatchButton; a name of
        // another kind of control would be undefined behaviour.
        QVERIFY(static_cast<tk::LatchButton &>(calc.control(type.toStdString())).Down());
        QCOMPARE(f.K1_CB->Visible(), !typeII);
        for (std::size_t i = 0; i < std::size(Boxes); ++i) {
            const auto &box = static_cast<tk::CheckBox &>(calc.control(Boxes[i]));
            QCOMPARE(box.Visible(), typeII);
            // Type II keeps the ticks; the others untick every box.
            QCOMPARE(box.Checked(), typeII && ticks[i]);
        }
        // The field and its label in the formula line must agree, so both are compared with the
        // same expected text.
        QCOMPARE(Shown(calc, "EK1"), ek1);
        QCOMPARE(Shown(calc, "K1L"), ek1);
        // Every coefficient is looked up again: a stepped K2 is back at its start.
        QCOMPARE(Shown(calc, "EK2"), ek2);
        // The K2 range is offered only when a zone gave a K2 and the limit is 25 500. At the start
        // K2 is 0, so the button is hidden; at 1,5 it shows; at 1,73 under a raised limit it is
        // hidden again.
        QCOMPARE(f.minK2B->Visible(), ek2 != u"0" && !raisedLimit);
        QCOMPARE(Shown(calc, "K5_CB"), typeII ? QString("одна особа") : QString());
        QCOMPARE(f.K5_CB->Enabled(), typeIII);
        QCOMPARE(Shown(calc, "EK5"), ek5);
        // Hidden under every type: K5 is either the fixed 1 or the 0 of an empty list, and neither
        // has a range to adjust.
        QCOMPARE(f.minK5B->Visible(), false);
        QCOMPARE(f.Lim25B->Down(), !raisedLimit);

        // The rows that start from ChosenUnderTypeIII come here with ManyDogB2 latched, so they
        // show the discount going back to its first step.
        QVERIFY(f.ManyDogB0->Down());
        QVERIFY(!f.ManyDogB1->Down() && !f.ManyDogB2->Down() && !f.ManyDogB3->Down());
        QCOMPARE(f.Pension->Visible(), typeIII);
        // Type III shows the benefit again but unticked, even when it was granted before the click
        // on the latched type.
        QVERIFY(!f.Pension->Checked());
        QVERIFY(f.Pension->FontColor() == tk::clBlack);
        // The probe returns the broken rules as text, so an empty string means that all of them
        // hold, and a failure prints which one did not.
        QCOMPARE(Q(probe::OfferRuleBroken(f)), QString());
    }

    // Leaving type II unticks the boxes one by one, A to F; each untick of a
    // ticked box writes K1 from the boxes still ticked and computes the
    // payment. With K3 at -1 each computation shows a box, and the K1 written
    // just before it can be read.
    void leavingTypeIIRunsTheBoxHandlerOncePerTickedBox_data()
    {
        // "ticked" is in click order. "k1AtEachRun" has one entry for each expected run of the
        // handler, in the order of the runs.
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("k1AtEachRun");

        // B goes first and leaves D, so K1 is 3,58; then D goes, no box is left, and K1 is 1.
        QTest::newRow("B and D, to I") << QStringList{"K1B", "K1D"} << "Tip1" << QStringList{"3,58", "1"};
        // Ticked the other way round, yet the values are the same, because the unticking follows
        // the letters and not the order of the clicks.
        QTest::newRow("D and B, to III") << QStringList{"K1D", "K1B"} << "Tip3" << QStringList{"3,58", "1"};
        QTest::newRow("D alone, to I") << QStringList{"K1D"} << "Tip1" << QStringList{"1"};
        // Without A the larger of E and F is E, 0,57; without E only F is left, 0,27; without F
        // the value is 1.
        QTest::newRow("A, E and F, to III")
            << QStringList{"K1A", "K1E", "K1F"} << "Tip3" << QStringList{"0,57", "0,27", "1"};
        // D holds K1 at 3,58 while A, B and C go. Then E gives 0,57, F gives 0,27, and the last
        // untick gives 1.
        QTest::newRow("all six, to I") << QStringList{"K1F", "K1E", "K1D", "K1C", "K1B", "K1A"} << "Tip1"
                                       << QStringList{"3,58", "3,58", "3,58", "0,57", "0,27", "1"};
        // Unticking a box that is not ticked runs no handler, so no computation and no box is
        // expected.
        QTest::newRow("none, to I") << QStringList{} << "Tip1" << QStringList{};
    }

    // The handler's values are gone once the type click returns, so they are caught midway: a hook
    // reads EK1 each time a computation shows its box.
    void leavingTypeIIRunsTheBoxHandlerOncePerTickedBox()
    {
        QFETCH(QStringList, ticked);
        QFETCH(QString, type);
        QFETCH(QStringList, k1AtEachRun);
        test::Calculator calc;
        TForm1 &f = calc.form();
        // The category boxes are clicked below without a click on Tip2, so this call also has to
        // leave the window in type II.
        probe::MakeComputationsShowBoxes(calc);
        for (const QString &box : ticked)
            steps::Run(calc, "click " + box);
        // One computation per tick. This also confirms that the setup works before the hook relies
        // on it.
        QCOMPARE(probe::Computations(calc), int(ticked.size()));

        QStringList k1Seen, titles;
        // The hook runs while the box is being shown, inside the handler of the untick, so EK1
        // still holds the value written just before that computation.
        tk::SetBoxHook([&](const tk::BoxRequest &box) {
            k1Seen << Q(Form1->EK1->Text());
            titles << Q(box.title) + ": " + Q(box.text);
        });
        steps::Run(calc, "click " + type);

        // Comparing the whole lists checks the number of runs, their order and their values at
        // once.
        QCOMPARE(k1Seen, k1AtEachRun);
        for (const QString &title : titles)
            QCOMPARE(title,
                     QString("Помилка вибору коефіцієнтів: Один з коефіцієнтів вибрано невірно (він дорівнює -1)"));
        // The new type offers K3 for a legal entity: 1,1…1,2, black again.
        QCOMPARE(Shown(calc, "EK3"), QString("1,1"));
        QVERIFY(f.EK3->FontColor() == tk::clBlack);
        QVERIFY(f.minK3B->Visible());
        // The last untick wrote 1, but no category is chosen in the list, so the new type ends
        // with K1 at 0.
        QCOMPARE(Shown(calc, "EK1"), QString("0"));
        QCOMPARE(Shown(calc, "K1L"), QString("0"));
    }

    // The values in rising order are F 0,27, A 0,54, E 0,57, B 1,41, C 1,86 and D 3,58. They do
    // not follow the letters, so a handler that took the last letter would fail at "E, then A".
    void theLargestTickedCategoryWins_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("ek1");

        QTest::newRow("A, then C") << QStringList{"click K1A", "click K1C"} << "1,86";
        // A second click on a box unticks it, so K1 has to fall back to the largest of those left,
        // here A.
        QTest::newRow("A, C, C off") << QStringList{"click K1A", "click K1C", "click K1C"} << "0,54";
        QTest::newRow("A, C, C off, A off") << QStringList{"click K1A", "click K1C", "click K1C", "click K1A"} << "1";
        QTest::newRow("E, then A") << QStringList{"click K1E", "click K1A"} << "0,57";
        QTest::newRow("C, then B") << QStringList{"click K1C", "click K1B"} << "1,86";
        QTest::newRow("D, then every other")
            << QStringList{"click K1D", "click K1C", "click K1B", "click K1E", "click K1A", "click K1F"} << "3,58";
        // The seventh click takes D off again, and C is the largest of the remaining five.
        QTest::newRow("all six, D off") << QStringList{"click K1A", "click K1B", "click K1C", "click K1D",
                                                       "click K1E", "click K1F", "click K1D"}
                                        << "1,86";
        QTest::newRow("F alone") << QStringList{"click K1F"} << "0,27";
        // These pairs tick the same two boxes in both orders, to show that the result depends on
        // the set and not on the last click.
        QTest::newRow("F, then A") << QStringList{"click K1F", "click K1A"} << "0,54";
        QTest::newRow("A, then F") << QStringList{"click K1A", "click K1F"} << "0,54";
        QTest::newRow("F, then E") << QStringList{"click K1F", "click K1E"} << "0,57";
        QTest::newRow("E, then F") << QStringList{"click K1E", "click K1F"} << "0,57";
        QTest::newRow("F with B") << QStringList{"click K1F", "click K1B"} << "1,41";
        QTest::newRow("F with C") << QStringList{"click K1C", "click K1F"} << "1,86";
        QTest::newRow("F with D") << QStringList{"click K1F", "click K1D"} << "3,58";
        QTest::newRow("F and A, A off") << QStringList{"click K1F", "click K1A", "click K1A"} << "0,27";
        QTest::newRow("by the space bar: D, then F, D off")
            << QStringList{"key K1D space", "key K1F space", "key K1D space"} << "0,27";
        // Only B is ticked: a C or D that had reacted would raise K1 to 1,86 or 3,58.
        QTest::newRow("a right click or a press off the box ticks nothing")
            << QStringList{"click K1B", "rclick K1D", "press K1C"} << "1,41";
    }

    // Tip2 is clicked first because the boxes are hidden under the other types and could not be
    // clicked.
    void theLargestTickedCategoryWins()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QString, ek1);
        test::Calculator calc;
        steps::Run(calc, "click Tip2");
        steps::Run(calc, clicks);
        QCOMPARE(Shown(calc, "EK1"), ek1);
        QCOMPARE(Shown(calc, "K1L"), ek1);
    }

    void theBoxesKOneEntersThePayment()
    {
        test::Calculator calc;
        steps::Run(calc, {"click Tip2", "pick K2_CB 0", "pick K3_CB 1", "pick K4_CB 3", "pick K6_CB 0", "click K1B"});
        // B multiplies the payment by 1,41: the 432,86 found below with K1 at 1, times 1,41, is
        // 610,34 to within a hundredth.
        QCOMPARE(Shown(calc, "SumaL"), QString("610,34"));
        QCOMPARE(Shown(calc, "SumaBigL"), QString("610,34"));
        // A click on the latched type writes "1" again while B stays ticked…
        steps::Run(calc, "click Tip2");
        QVERIFY(calc.form().K1B->Checked());
        QCOMPARE(Shown(calc, "EK1"), QString("1"));
        QCOMPARE(Shown(calc, "SumaL"), QString("432,86"));
        // …until the next box click reads the boxes again.
        steps::Run(calc, "click K1C");
        // B is still ticked, so both boxes are read and C wins with 1,86 over 1,41.
        QCOMPARE(Shown(calc, "EK1"), QString("1,86"));
    }

    // A row a line, its columns side by side.
    // clang-format off
    void theHiddenCategoryListKeepsItsText_data()
    {
        // "listText" must stay in the list from the choice to the end, and "ek1" is the K1 looked
        // up from it after the click on "back".
        QTest::addColumn<QString>("choose");
        QTest::addColumn<QString>("listText");
        QTest::addColumn<QString>("back");
        QTest::addColumn<QString>("ek1");

        // The comparison is exact, so the runs of spaces have to match the list item character for
        // character.
        const QString b3 = "B3    Легкові автомобілі       від 2000 см (включно) - 3000 см";
        QTest::newRow("B3, back to I") << "pick K1_CB 4" << b3 << "Tip1" << "1,39";
        QTest::newRow("B3, back to III") << "pick K1_CB 4" << b3 << "Tip3" << "1,39";
        QTest::newRow("D2 buses, back to I") << "pick K1_CB 9" << "D2    Автобуси (сидячих)      більше 20 чоловік"
                                       << "Tip1" << "3,58";
        // Case does not matter to the lookup: the text gives 0,71 as the listed item does, yet it
        // stays in the list as it was pasted.
        QTest::newRow("B1 typed in small letters, back to III")
            << "paste K1_CB \"b1    легкові автомобілі       до 1600 см\"" << "b1    легкові автомобілі       до 1600 см"
            << "Tip3" << "0,71";
        // A text that matches no category is kept as well, and gives K1 0.
        QTest::newRow("a text that is no category, back to I") << "paste K1_CB \"Трактор\"" << "Трактор" << "Tip1"
                                                              << "0";
    }
    // clang-format on

    void theHiddenCategoryListKeepsItsText()
    {
        QFETCH(QString, choose);
        QFETCH(QString, listText);
        QFETCH(QString, back);
        QFETCH(QString, ek1);
        test::Calculator calc;
        steps::Run(calc, {choose, "click Tip2", "click K1A"});
        QCOMPARE(Shown(calc, "K1_CB"), listText);
        // While the list is hidden the ticked A alone decides K1, whatever text the list holds.
        QCOMPARE(Shown(calc, "EK1"), QString("0,54"));
        steps::Run(calc, "click " + back);
        QCOMPARE(Shown(calc, "K1_CB"), listText);
        QCOMPARE(Shown(calc, "EK1"), ek1);
        QCOMPARE(Shown(calc, "K1L"), ek1);
    }

    // The two loops give nine rows, from "ManyDogB1, then Tip1" to "ManyDogB3, then Tip3".
    void everyTypeClickReleasesTheDiscount_data()
    {
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("type");
        for (const char *discount : {"ManyDogB1", "ManyDogB2", "ManyDogB3"})
            for (const char *type : {"Tip1", "Tip2", "Tip3"})
                QTest::addRow("%s, then %s", discount, type) << QString(discount) << QString(type);
    }

    void everyTypeClickReleasesTheDiscount()
    {
        QFETCH(QString, discount);
        QFETCH(QString, type);
        test::Calculator calc;
        TForm1 &f = calc.form();
        // No bound, benefit or class applies here, so without a discount the
        // two payments agree.
        steps::Run(calc, {"pick K1_CB 2", "pick K2_CB 0", "pick K3_CB 1", "pick K4_CB 3", "pick K5_CB 0",
                          "pick K6_CB 0", "click " + discount});
        // The two payments must differ first; if the discount had no effect, their agreement after
        // the type click would prove nothing.
        QVERIFY(Shown(calc, "SumaBigL") != Shown(calc, "SumaL"));
        steps::Run(calc, "click " + type);
        QVERIFY(f.ManyDogB0->Down());
        QVERIFY(!f.ManyDogB1->Down() && !f.ManyDogB2->Down() && !f.ManyDogB3->Down());
        if (type != u"Tip3")
            QCOMPARE(Shown(calc, "SumaBigL"), Shown(calc, "SumaL"));
        else
            QCOMPARE(Shown(calc, "SumaBigL"), QString("0,00"));  // the persons list is emptied
    }
};

// QTEST_MAIN supplies main() and the application object. The .moc include after it is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(ContractTypeTest)
#include "contract_type_test.moc"
