// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The bonus-malus panel: the scale walked through the spinners and the keys
// of the claims field, the spinners' ends, the switch and its latch, and the
// coefficient in the payment.
#include <QTest>

#include "probes.h"
#include "support/calculator.h"
#include "support/steps.h"

using steps::Q;
using steps::Shown;

namespace {

// The coefficient of each class as the panel writes it.
QString CoefficientOf(const QString &cls)
{
    // The index is the class number, 0 to 13: class 4 gives "0,95". M is tested first because
    // toInt() turns it into 0, which would pick "2,3" instead of "2,45". A number outside the
    // range would read past the array.
    static const char *const byClass[] = {"2,3", "1,55", "1,4", "1",    "0,95", "0,9",  "0,85",
                                          "0,8", "0,75", "0,7", "0,65", "0,6",  "0,55", "0,5"};
    return cls == u"M" ? QString("2,45") : QString(byClass[cls.toInt()]);
}

// Spells out a walk as single steps, so each one is a separate click or key press. With times at 0
// the list is empty.
QStringList Repeat(const QString &action, int times)
{
    QStringList actions;
    for (int i = 0; i < times; ++i)
        actions << action;
    return actions;
}

// B1, zone 1, natural person, over 10 years, one person, no fraud: 279,39
// before the bonus-malus coefficient.
const QStringList Priced{"pick K1_CB 2", "pick K2_CB 0", "pick K3_CB 1",
                         "pick K4_CB 3", "pick K5_CB 0", "pick K6_CB 0"};

}  // namespace

// Each row starts from a new Calculator, whose past class is 2 with no claims: three steps down
// reach M and eleven steps up reach 13. The step counts in the rows rest on that start.
class BonusMalusTest : public QObject {
    Q_OBJECT

private slots:
    // Each row reaches a past class with the class arrows, then raises the
    // claims one by one to 3 and lowers them again to 0.
    void theScaleThroughTheSpinners_data()
    {
        QTest::addColumn<QStringList>("toClass");
        QTest::addColumn<QString>("past");
        QTest::addColumn<QString>("claimsBy");
        // Four new classes, indexed by the number of claims. For past class 5 the list reads 6, 3,
        // 1, M: a year without claims moves one class up, and one, two or three claims lead to 3,
        // 1 and M.
        QTest::addColumn<QStringList>("newByClaims");

        const QString arrows = "arrows", keys = "keys";
        const QString down = "arrow KlassUD prev", up = "arrow KlassUD next";
        QTest::newRow("M") << Repeat(down, 3) << "M" << arrows << QStringList{"0", "M", "M", "M"};
        QTest::newRow("0") << Repeat(down, 2) << "0" << arrows << QStringList{"1", "M", "M", "M"};
        QTest::newRow("1") << Repeat(down, 1) << "1" << arrows << QStringList{"2", "M", "M", "M"};
        // One step up and one back return to the starting class, so this row also reaches its
        // class through the arrows rather than by standing still.
        QTest::newRow("2") << QStringList{up, down} << "2" << arrows << QStringList{"3", "1", "M", "M"};
        QTest::newRow("3") << Repeat(up, 1) << "3" << arrows << QStringList{"4", "1", "M", "M"};
        QTest::newRow("4") << Repeat(up, 2) << "4" << arrows << QStringList{"5", "2", "M", "M"};
        QTest::newRow("5") << Repeat(up, 3) << "5" << arrows << QStringList{"6", "3", "1", "M"};
        QTest::newRow("6") << Repeat(up, 4) << "6" << arrows << QStringList{"7", "4", "1", "M"};
        QTest::newRow("7") << Repeat(up, 5) << "7" << arrows << QStringList{"8", "4", "1", "M"};
        QTest::newRow("8") << Repeat(up, 6) << "8" << arrows << QStringList{"9", "5", "2", "M"};
        QTest::newRow("9") << Repeat(up, 7) << "9" << arrows << QStringList{"10", "5", "2", "1"};
        QTest::newRow("10") << Repeat(up, 8) << "10" << arrows << QStringList{"11", "6", "2", "1"};
        QTest::newRow("11") << Repeat(up, 9) << "11" << arrows << QStringList{"12", "6", "2", "1"};
        QTest::newRow("12") << Repeat(up, 10) << "12" << arrows << QStringList{"13", "6", "2", "1"};
        // Class 13 is the top of the scale, so no claims keep it at 13 instead of raising it.
        QTest::newRow("13") << Repeat(up, 11) << "13" << arrows << QStringList{"13", "7", "2", "1"};
        QTest::newRow("M, claims by keys") << Repeat(down, 3) << "M" << keys << QStringList{"0", "M", "M", "M"};
        QTest::newRow("5, claims by keys") << Repeat(up, 3) << "5" << keys << QStringList{"6", "3", "1", "M"};
        QTest::newRow("13, claims by keys") << Repeat(up, 11) << "13" << keys << QStringList{"13", "7", "2", "1"};
        // Eleven steps up and four down end at class 9 with the same results as the direct walk,
        // so the scale does not depend on the way there.
        QTest::newRow("back down from 13 to 9")
            << Repeat(up, 11) + Repeat(down, 4) << "9" << arrows << QStringList{"10", "5", "2", "1"};
    }

    void theScaleThroughTheSpinners()
    {
        QFETCH(QStringList, toClass);
        QFETCH(QString, past);
        QFETCH(QString, claimsBy);
        QFETCH(QStringList, newByClaims);
        test::Calculator calc;
        TForm1 &f = calc.form();
        // Has to come before the steps, since the computations they cause are counted through the
        // boxes.
        probe::MakeComputationsShowBoxes(calc);
        steps::Run(calc, toClass);
        // One computation for each class step. Reading the count also clears it, which is why the
        // checks in the loops below expect 1 and not a growing total.
        QCOMPARE(probe::Computations(calc), int(toClass.size()));
        QCOMPARE(Shown(calc, "KlassE"), past);
        // The spinner holds M as position -1; the numbered classes equal their positions.
        QCOMPARE(f.KlassUD->Position(), past == u"M" ? -1 : past.toInt());

        const bool byKeys = claimsBy == u"keys";
        const QString more = byKeys ? "key VuplatuE up" : "arrow VuplatuUD next";
        const QString fewer = byKeys ? "key VuplatuE down" : "arrow VuplatuUD prev";
        // The first pass makes no move and checks the state the class arrows left. Each later pass
        // adds one claim before checking.
        for (int claims = 0; claims <= 3; ++claims) {
            if (claims > 0) {
                steps::Run(calc, more);
                QCOMPARE(probe::Computations(calc), 1);
            }
            QCOMPARE(Shown(calc, "VuplatuE"), QString::number(claims));
            QCOMPARE(f.VuplatuUD->Position(), claims);
            // Claims change only the new class and its coefficient; the past class must stay as
            // chosen.
            QCOMPARE(Shown(calc, "KlassE"), past);
            QCOMPARE(Shown(calc, "KlassNewE"), newByClaims[claims]);
            QCOMPARE(Shown(calc, "BMKoef"), CoefficientOf(newByClaims[claims]));
        }
        // Starts at 2 because the loop above ended at 3. The same table is read backwards, so the
        // new class must follow from the current number of claims: past class 9 goes from 1 back
        // through 2 and 5 to 10.
        for (int claims = 2; claims >= 0; --claims) {
            steps::Run(calc, fewer);
            QCOMPARE(probe::Computations(calc), 1);
            QCOMPARE(Shown(calc, "VuplatuE"), QString::number(claims));
            QCOMPARE(Shown(calc, "KlassNewE"), newByClaims[claims]);
            QCOMPARE(Shown(calc, "BMKoef"), CoefficientOf(newByClaims[claims]));
        }
    }

    void theCoefficientEntersThePaymentAfterDiscounts_data()
    {
        QTest::addColumn<QStringList>("panel");
        QTest::addColumn<QString>("due");
        // The coefficient is that of the new class, not of the past one the row is named after.
        // Past class 3 without claims becomes 4, so 279,39 x 0,95 = 265,4205, shown as 265,42.
        QTest::newRow("class 3, 0,95") << QStringList{"arrow KlassUD next"} << "265,42";
        QTest::newRow("class 1, 1,4") << QStringList{"arrow KlassUD prev"} << "391,15";
        QTest::newRow("class M with no claims, 2,3") << Repeat("arrow KlassUD prev", 3) << "642,60";
        QTest::newRow("class M with a claim, 2,45")
            << Repeat("arrow KlassUD prev", 3) + QStringList{"arrow VuplatuUD next"} << "684,51";
        QTest::newRow("class 13, 0,5") << Repeat("arrow KlassUD next", 11) << "139,70";
        // Three claims take class 13 to class 1, whose coefficient is 1,55. The displayed 279,39
        // times 1,55 is 433,0545, which would round to 433,05; the expected 433,06 needs the sum
        // before it is rounded for display.
        QTest::newRow("class 13 with 3 claims, 1,55")
            << Repeat("arrow KlassUD next", 11) + Repeat("key VuplatuE up", 3) << "433,06";
    }

    void theCoefficientEntersThePaymentAfterDiscounts()
    {
        QFETCH(QStringList, panel);
        QFETCH(QString, due);
        test::Calculator calc;
        steps::Run(calc, Priced + panel);
        // The coefficient stays out of SumaL, which reads the same in every row; only SumaBigL
        // carries it.
        QCOMPARE(Shown(calc, "SumaL"), QString("279,39"));
        QCOMPARE(Shown(calc, "SumaBigL"), due);
    }

    // At an end a spinner's arrow, or the key that works it, moves nothing and
    // computes nothing.
    void theSpinnersEndsDoNothing_data()
    {
        QTest::addColumn<QStringList>("toEnd");
        QTest::addColumn<QString>("past");
        QTest::addColumn<QString>("action");
        QTest::newRow("class 13, up arrow") << Repeat("arrow KlassUD next", 11) << "13"
                                            << "arrow KlassUD next";
        QTest::newRow("class M, down arrow") << Repeat("arrow KlassUD prev", 3) << "M"
                                             << "arrow KlassUD prev";
        // The past class is still the starting 2 here, as only the claims were moved.
        QTest::newRow("3 claims, up arrow") << Repeat("arrow VuplatuUD next", 3) << "2"
                                            << "arrow VuplatuUD next";
        QTest::newRow("3 claims, up key") << Repeat("arrow VuplatuUD next", 3) << "2"
                                          << "key VuplatuE up";
        // The class is first moved to 3 so that the panel is off its defaults. An action that
        // wrongly reset it would then change the texts compared below.
        QTest::newRow("no claims, down arrow") << QStringList{"arrow KlassUD next"} << "3"
                                               << "arrow VuplatuUD prev";
        QTest::newRow("no claims, down key") << QStringList{"arrow KlassUD next"} << "3"
                                             << "key VuplatuE down";
    }

    void theSpinnersEndsDoNothing()
    {
        QFETCH(QStringList, toEnd);
        QFETCH(QString, past);
        QFETCH(QString, action);
        test::Calculator calc;
        TForm1 &f = calc.form();
        probe::MakeComputationsShowBoxes(calc);
        steps::Run(calc, toEnd);
        // The result is dropped on purpose: reading it clears the computations made on the way to
        // the end, so the zero below concerns the last action alone.
        probe::Computations(calc);
        QCOMPARE(Shown(calc, "KlassE"), past);
        const QStringList before{Shown(calc, "KlassE"), Shown(calc, "VuplatuE"), Shown(calc, "KlassNewE"),
                                 Shown(calc, "BMKoef")};
        // Positions are kept besides the texts, because a spinner could move past its end without
        // its field showing it.
        const int klass = f.KlassUD->Position(), claims = f.VuplatuUD->Position();

        steps::Run(calc, action);
        QCOMPARE(probe::Computations(calc), 0);
        const QStringList after{Shown(calc, "KlassE"), Shown(calc, "VuplatuE"), Shown(calc, "KlassNewE"),
                                Shown(calc, "BMKoef")};
        QCOMPARE(after, before);
        QCOMPARE(f.KlassUD->Position(), klass);
        QCOMPARE(f.VuplatuUD->Position(), claims);
    }

    // A left click flips the switch, and the panel follows the latch, back at
    // its defaults, with the payment computed again. A press that flips
    // nothing does nothing at all.
    void theSwitchActsWhenItsLatchFlips_data()
    {
        QTest::addColumn<bool>("latched");
        QTest::addColumn<QString>("action");
        QTest::newRow("click on the latched switch") << true << "click BMEnabB";
        QTest::newRow("click on the released switch") << false << "click BMEnabB";
        QTest::newRow("right click on the latched switch") << true << "rclick BMEnabB";
        QTest::newRow("right click on the released switch") << false << "rclick BMEnabB";
        QTest::newRow("press off the latched switch") << true << "press BMEnabB";
        QTest::newRow("press off the released switch") << false << "press BMEnabB";
    }

    void theSwitchActsWhenItsLatchFlips()
    {
        QFETCH(bool, latched);
        QFETCH(QString, action);
        test::Calculator calc;
        TForm1 &f = calc.form();
        probe::MakeComputationsShowBoxes(calc);
        // The switch starts latched, so one click gives the released case. In the latched case the
        // class and the claims are moved off their defaults, otherwise a reset could not be told
        // from an untouched panel.
        if (!latched)
            steps::Run(calc, "click BMEnabB");
        else
            steps::Run(calc, {"arrow KlassUD next", "arrow VuplatuUD next"});
        probe::Computations(calc);
        const QStringList before{Shown(calc, "KlassE"), Shown(calc, "VuplatuE"), Shown(calc, "KlassNewE"),
                                 Shown(calc, "BMKoef")};
        // Confirms the starting latch, since the expected state after the action is worked out
        // from it.
        QCOMPARE(f.BMEnabB->Down(), latched);

        steps::Run(calc, action);
        // Only a plain "click" flips the latch. "rclick" does not begin with that word, so it
        // falls with "press" among the actions that change nothing.
        const bool flips = action.startsWith("click");
        const bool nowLatched = flips ? !latched : latched;
        QCOMPARE(f.BMEnabB->Down(), nowLatched);
        QCOMPARE(Q(probe::PanelNotAll(f, nowLatched)), QString());
        // A flip computes the payment once; a press that flips nothing must not compute it at all.
        QCOMPARE(probe::Computations(calc), flips ? 1 : 0);
        if (flips) {
            QCOMPARE(Q(probe::PanelNotAtDefaults(f, ',')), QString());
        } else {
            const QStringList after{Shown(calc, "KlassE"), Shown(calc, "VuplatuE"), Shown(calc, "KlassNewE"),
                                    Shown(calc, "BMKoef")};
            QCOMPARE(after, before);
        }
        // Whatever its latch, the switch itself stays usable, or the system could not be turned on
        // again from the panel.
        QVERIFY(f.BMEnabB->Enabled() && f.BMEnabB->Visible());
    }

    void switchingOffBringsThePaymentBackToCoefficientOne()
    {
        test::Calculator calc;
        TForm1 &f = calc.form();
        steps::Run(calc, Priced + QStringList{"arrow KlassUD prev"});
        // One step down makes the past class 1, and no claims raise it to 2, whose coefficient is
        // 1,4.
        QCOMPARE(Shown(calc, "BMKoef"), QString("1,4"));
        QCOMPARE(Shown(calc, "SumaBigL"), QString("391,15"));
        steps::Run(calc, "click BMEnabB");
        // With the system off the coefficient is written "1,00", while class 3 writes its equal
        // value as "1", so the two states differ in the text.
        QCOMPARE(Shown(calc, "BMKoef"), QString("1,00"));
        QCOMPARE(Shown(calc, "SumaBigL"), QString("279,39"));
        // K6 stays as chosen while the system is off.
        QVERIFY(f.K6_CB->Enabled());
        QCOMPARE(Shown(calc, "EK6"), QString("1"));
        steps::Run(calc, "click BMEnabB");
        // Switching on again does not bring back the class chosen earlier. The panel returns to
        // past class 2, which leads to class 3 and the coefficient 1, so the payment stays 279,39.
        QCOMPARE(Q(probe::PanelNotAtDefaults(f, ',')), QString());
        QCOMPARE(Shown(calc, "SumaBigL"), QString("279,39"));
        // Checks that the spinner's own position was reset too. Had it stayed at 1, this step
        // would reach past class 0 and the coefficient 1,55 instead of 1,4.
        steps::Run(calc, "arrow KlassUD prev");
        QCOMPARE(Shown(calc, "SumaBigL"), QString("391,15"));
    }

    // From 2006 on a term click resets the panel and recomputes, a short term
    // switching the system off and a long one on.
    void termClicksSwitchTheSystem_data()
    {
        QTest::addColumn<QString>("term");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("due");
        // The sums are shares of the yearly 279,39 with the coefficient at 1: 15 % gives 41,9085,
        // shown as 41,91, and 75 % for 7 months gives 209,54.
        QTest::newRow("15 days") << "SB0" << false << "41,91";
        QTest::newRow("6 months") << "SB6" << false << "195,58";
        QTest::newRow("7 months") << "SB7" << true << "209,54";
        QTest::newRow("12 months") << "SB12" << true << "279,39";
    }

    void termClicksSwitchTheSystem()
    {
        QFETCH(QString, term);
        QFETCH(bool, on);
        QFETCH(QString, due);
        test::Calculator calc;
        TForm1 &f = calc.form();
        // The class is moved before the term click so that there is something to reset. If the
        // coefficient 1,4 survived, 12 months would show 391,15 instead of 279,39.
        steps::Run(calc, Priced + QStringList{"arrow KlassUD prev", "click " + term});
        QCOMPARE(f.BMEnabB->Down(), on);
        // A short term also disables the switch, unlike a click on the switch itself, which leaves
        // it enabled.
        QCOMPARE(f.BMEnabB->Enabled(), on);
        QCOMPARE(Q(probe::PanelNotAll(f, on)), QString());
        QCOMPARE(Q(probe::PanelNotAtDefaults(f, ',')), QString());
        QCOMPARE(Shown(calc, "SumaBigL"), due);
        // SumaL already includes the term's share, so with the coefficient back at 1 and no
        // benefit the two sums must agree.
        QCOMPARE(Shown(calc, "SumaBigL"), Shown(calc, "SumaL"));
    }
};

QTEST_MAIN(BonusMalusTest)
#include "bonus_malus_test.moc"
