// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Contract term, liability limit and multi-contract discount: what every term
// click sets back, how the limit it restores takes K2 with it, the rule for
// what is offered in any order of actions, and the year read at each click.
#include <QTest>

#include "probes.h"
#include "support/calculator.h"
#include "support/steps.h"

using steps::Q;
using steps::Shown;

namespace {

// Everything a term click sets back, chosen away from its default under 12 months.
const QStringList ChosenAtTwelveMonths{"pick K2_CB 0", "click ManyDogB2", "click Lim75B", "arrow KlassUD next",
                                       "arrow VuplatuUD next"};
// The picks that rows make before clicking Pension to have the benefit granted. The row for a
// refused benefit leaves them out on purpose.
const QStringList Grantable{"pick K1_CB 0", "pick K3_CB 1", "pick K5_CB 0"};

// Indexed by the term in months, with 0 standing for 15 days. K7 below uses the same index, so the
// two arrays must keep the same order and length.
const char *const Terms[] = {"SB0", "SB1", "SB2", "SB3",  "SB4",  "SB5", "SB6",
                             "SB7", "SB8", "SB9", "SB10", "SB11", "SB12"};
// The expected text of EK7 and K7L for the term at the same index, written with a decimal comma:
// index 6 gives "0,7", index 12 gives "1".
const char *const K7[] = {"0,15", "0,2", "0,3", "0,4", "0,5", "0,6", "0,7", "0,75", "0,8", "0,85", "0,9", "0,95", "1"};

}  // namespace

// QtTest runs each private slot as a test and feeds it the rows of the slot with the same name and
// "_data" at its end. Every test builds its own calculator, so nothing on the form carries over
// from row to row.
class TermLimitDiscountTest : public QObject {
    Q_OBJECT

private slots:
    // The rows give the actions done first and then the index of the term to click. A row that
    // picks a zone must also leave 25 500 for another limit, because the test then expects K2 at
    // its minimum; with 25 500 still latched a stepped K2 would be kept.
    void aTermClickSetsItsRules_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("term");
        for (int t = 0; t < 13; ++t)
            QTest::addRow("%s after choices under 12 months", Terms[t]) << ChosenAtTwelveMonths << t;
        // The switch is released by hand and then locked by 6 months. The click on 7 months must
        // enable it and press it again, not bring back the released state.
        QTest::newRow("7 months after 6 with the switch off") << QStringList{"click BMEnabB", "click SB6"} << 7;
        QTest::newRow("12 months after 3") << QStringList{"click SB3"} << 12;
        // The term clicked is the one already latched, so the rules must hold for a repeated click
        // too.
        QTest::newRow("15 days again") << QStringList{"click SB0"} << 0;
        QTest::newRow("11 months after 9 with the class stepped")
            << QStringList{"click SB9", "arrow KlassUD prev"} << 11;
        QTest::newRow("6 months under type II") << QStringList{"click Tip2", "pick K2_CB 2", "click Lim50B"} << 6;
    }

    // Runs the first actions, clicks the term and then compares the whole form with what follows
    // from the term alone, whatever was chosen before.
    void aTermClickSetsItsRules()
    {
        QFETCH(QStringList, before);
        QFETCH(int, term);
        test::Calculator calc;
        TForm1 &f = calc.form();
        steps::Run(calc, before);
        // Without a zone K2 has no range to be the minimum of, so the last block is skipped for
        // such rows.
        const bool zoneChosen = !f.K2_CB->Text().empty();

        steps::Run(calc, QString("click ") + Terms[term]);

        // The two thresholds of the test: limits above 25 500 open at 12 months only, the switch
        // from 7 months up. So 6 gives neither, 7 to 11 the switch alone, and 12 both.
        const bool twelve = term == 12, switchOn = term >= 7;
        // The cast is not checked at run time, so every name in Terms must belong to a latch
        // button.
        QVERIFY(static_cast<tk::LatchButton &>(calc.control(Terms[term])).Down());
        QCOMPARE(Shown(calc, "EK7"), QString(K7[term]));
        QCOMPARE(Shown(calc, "K7L"), QString(K7[term]));

        QVERIFY(f.ManyDogB0->Down());
        QVERIFY(!f.ManyDogB1->Down() && !f.ManyDogB2->Down() && !f.ManyDogB3->Down());
        // The discount needs both 12 months and a type other than II, so the type is read from the
        // form and not assumed from the row.
        QCOMPARE(f.ManyDogL->Visible(), twelve && !f.Tip2->Down());
        QVERIFY(f.Lim25B->Down() && f.Lim25B->Enabled());
        QVERIFY(!f.Lim50B->Down() && !f.Lim75B->Down());
        QCOMPARE(f.Lim50B->Enabled(), twelve);
        QCOMPARE(f.Lim75B->Enabled(), twelve);
        // The probe's text is compared, not just tested for being empty, so that a failure prints
        // what it found.
        QCOMPARE(Q(probe::OfferRuleBroken(f)), QString());

        QVERIFY(f.BMEnabB->Visible());
        QCOMPARE(f.BMEnabB->Enabled(), switchOn);
        QCOMPARE(f.BMEnabB->Down(), switchOn);
        QCOMPARE(Q(probe::PanelNotAll(f, switchOn)), QString());
        QCOMPARE(Q(probe::PanelNotAtDefaults(f, ',')), QString());

        // 25 500 is latched again, so K2 is its range's minimum once more.
        if (zoneChosen) {
            // Compared with the caption of the minimum button and not with a number, as the rows
            // pick different zones.
            QCOMPARE(Q(f.EK2->Text()), Q(f.minK2B->Caption()));
            QVERIFY(f.minK2B->Visible() && f.maxK2B->Visible() && f.UpDownK2->Visible());
            QCOMPARE(f.UpDownK2->Position(), 0);
        }
    }

    // Goes past steps::Run for the disabled switch, since that would fail the test before the
    // click was made. The second half shows that the lock ends: 8 months presses the switch, so
    // finding it released proves that the click after it worked.
    void aSwitchLockedByTheTermCannotBePressed()
    {
        test::Calculator calc;
        TForm1 &f = calc.form();
        steps::Run(calc, "click SB6");
        // A person's click on the disabled switch reaches nothing.
        calc.actRegardless("click BMEnabB");
        QVERIFY(!f.BMEnabB->Down());
        QCOMPARE(Q(probe::PanelNotAll(f, false)), QString());
        steps::Run(calc, {"click SB8", "click BMEnabB"});
        QVERIFY(!f.BMEnabB->Down());
        QCOMPARE(Q(probe::PanelNotAll(f, false)), QString());
    }

    // A term click that moves the latch back to 25 500 takes K2 anew from its
    // range; one that finds 25 500 already latched leaves a stepped K2 alone.
    // A row a line, its columns side by side.
    // clang-format off
    void aTermClickAndTheLimitItRestores_data()
    {
        // The expected K2 comes with the position of its arrows because the two can differ: a K2
        // set by a button does not show in the position.
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("ek2");
        QTest::addColumn<bool>("rangeShown");
        QTest::addColumn<int>("position");

        QTest::newRow("from 50 000, 12 months again") << QStringList{"pick K2_CB 0", "click Lim50B"} << "SB12"
                                                      << "1,5" << true << 0;
        QTest::newRow("from 75 000, 4 months") << QStringList{"pick K2_CB 1", "click Lim75B"} << "SB4" << "1,2"
                                               << true << 0;
        QTest::newRow("from 50 000 under type II, 9 months")
            << QStringList{"click Tip2", "pick K2_CB 4", "click Lim50B"} << "SB9" << "1,5" << true << 0;
        // With no zone picked there is no minimum to go back to: K2 reads "0" and its range stays
        // hidden.
        QTest::newRow("from 75 000 with no zone, 15 days") << QStringList{"click Lim75B"} << "SB0" << "0" << false
                                                           << 0;
        // Each step adds 0,01, so three steps from the minimum 1,5 give 1,53 at position 3. The
        // term click finds 25 500 latched and must keep both.
        QTest::newRow("25 500 latched, stepped K2 kept on 12 months")
            << QStringList{"pick K2_CB 0", "arrow UpDownK2 next", "arrow UpDownK2 next", "arrow UpDownK2 next"}
            << "SB12" << "1,53" << true << 3;
        QTest::newRow("25 500 latched, stepped K2 kept on 9 months")
            << QStringList{"pick K2_CB 0", "arrow UpDownK2 next", "arrow UpDownK2 next", "arrow UpDownK2 next"}
            << "SB9" << "1,53" << true << 3;
        // Going back to 25 500 by hand already takes K2 anew, here 0,8. The two steps after it
        // give 0,82 at position 2, which the term click must not undo.
        QTest::newRow("back to 25 500 by hand, then stepped and kept on 15 days")
            << QStringList{"pick K2_CB 3", "click Lim50B", "click Lim25B", "arrow UpDownK2 next",
                           "arrow UpDownK2 next"}
            << "SB0" << "0,82" << true << 2;
        // The button sets K2 to the maximum 0,8 and leaves the arrows at position 0, so here the
        // kept value shows in the text alone.
        QTest::newRow("maximum by its button, kept on 7 months") << QStringList{"pick K2_CB 4", "click maxK2B"}
                                                                 << "SB7" << "0,8" << true << 0;
    }
    // clang-format on

    void aTermClickAndTheLimitItRestores()
    {
        // Each row ends with 25 500 latched, whether the click restored it or found it so. What
        // tells the two cases apart is K2 and the position of its arrows.
        QFETCH(QStringList, before);
        QFETCH(QString, term);
        QFETCH(QString, ek2);
        QFETCH(bool, rangeShown);
        QFETCH(int, position);
        test::Calculator calc;
        TForm1 &f = calc.form();
        steps::Run(calc, before);
        steps::Run(calc, "click " + term);
        QVERIFY(f.Lim25B->Down());
        QCOMPARE(Shown(calc, "EK2"), ek2);
        QCOMPARE(Shown(calc, "K2L"), ek2);
        QCOMPARE(f.minK2B->Visible(), rangeShown);
        QCOMPARE(f.maxK2B->Visible(), rangeShown);
        QCOMPARE(f.UpDownK2->Visible(), rangeShown);
        QCOMPARE(f.UpDownK2->Position(), position);
    }

    // A row a line, its columns side by side.
    // clang-format off
    void theLatchedLimitClickedAgainTakesKTwoAnew_data()
    {
        // All rows use the zone at index 0, whose range ends at 1,8. A higher limit raises the
        // lower end: 1,5, then 1,73, and at 75 000 it meets the maximum.
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QString>("ek2");
        QTest::addColumn<bool>("rangeShown");
        QTest::newRow("25 500") << "Lim25B" << "1,5" << true;
        QTest::newRow("50 000") << "Lim50B" << "1,73" << false;
        QTest::newRow("75 000") << "Lim75B" << "1,8" << false;
    }
    // clang-format on

    void theLatchedLimitClickedAgainTakesKTwoAnew()
    {
        QFETCH(QString, limit);
        QFETCH(QString, ek2);
        QFETCH(bool, rangeShown);
        test::Calculator calc;
        TForm1 &f = calc.form();
        // 25 500 is clicked in between because the arrows are hidden under the other two limits,
        // and steps::Run would refuse to step them. The step makes K2 1,51, so a limit click that
        // left K2 alone would show.
        steps::Run(calc, {"pick K2_CB 0", "click " + limit, "click Lim25B", "arrow UpDownK2 next", "click " + limit});
        QCOMPARE(Shown(calc, "EK2"), ek2);
        QCOMPARE(Shown(calc, "minK2B"), ek2);
        QCOMPARE(Shown(calc, "maxK2B"), QString("1,8"));
        QCOMPARE(f.UpDownK2->Visible(), rangeShown);
        // The position is compared only where the arrows are on show, under 25 500.
        if (rangeShown)
            QCOMPARE(f.UpDownK2->Position(), 0);
        // For 50 000 and 75 000 the click before this one moved the latch; only this one finds the
        // limit already latched.
        steps::Run(calc, "click " + limit);
        QCOMPARE(Shown(calc, "EK2"), ek2);
    }

    // The rule for what is offered is checked after every single action.
    void whatIsOfferedFollowsTermTypeAndBenefit_data()
    {
        // A row needs no expected values, as the rule itself is the check. Each action must still
        // be possible when its turn comes, or steps::Run fails the row.
        QTest::addColumn<QStringList>("actions");

        QTest::newRow("short term, benefit, 12 months, withdrawn, 5 months")
            << QStringList{"click SB3"} + Grantable +
                   QStringList{"click Pension", "click SB12", "click Pension", "click SB5"};
        QTest::newRow("benefit, 12 months again, 6 months, withdrawn, 12 months")
            << Grantable + QStringList{"click Pension", "click SB12", "click SB6", "click Pension", "click SB12"};
        // The last click repeats a type that is already chosen, which must not upset what is
        // offered.
        QTest::newRow("type II, then terms, then the other types")
            << QStringList{"click Tip2", "click SB3",  "click SB12", "click Tip3", "click SB7",
                           "click Tip1", "click SB12", "click Tip2", "click Tip2"};
        // The pick of another K5 item unticks the benefit while the term is short, so the
        // following 12 months must be judged without it. The benefit is then granted once more and
        // unticked through K3.
        QTest::newRow("benefit under 6 months, unticked by a choice, then 12 months")
            << Grantable + QStringList{"click SB6",    "click Pension", "pick K5_CB 1", "click SB12",
                                       "pick K5_CB 0", "click Pension", "pick K3_CB 0"};
        QTest::newRow("benefit unticked by every kind of choice")
            << Grantable + QStringList{"click Pension",       "pick K1_CB 7", "pick K1_CB 1",  "click Pension",
                                       "paste K1_CB \"xyz\"", "pick K1_CB 2", "click Pension", "pick K5_CB 2"};
        QTest::newRow("benefit, then type clicks")
            << Grantable + QStringList{"click Pension", "click Tip3", "pick K5_CB 0",
                                       "click Pension", "click Tip1", "click Tip3"};
        // Grantable is left out, so each try at the benefit is refused, by a left click, a right
        // click or a press alike.
        QTest::newRow("refused benefit under each kind of term")
            << QStringList{"click SB0",  "click Pension",  "click SB12",   "click Pension",
                           "click SB11", "rclick Pension", "press Pension"};
        QTest::newRow("benefit by the space bar under a short term")
            << Grantable + QStringList{"click SB2",         "key Pension space", "click SB12",
                                       "key Pension space", "key Pension space", "click SB1",
                                       "key Pension space"};
        // The limits above 25 500 can be clicked under 12 months only, so each of those clicks has
        // a click on SB12 before it with no shorter term between.
        QTest::newRow("discount, limit and switch in between") << QStringList{
            "click ManyDogB3", "click SB12",      "click BMEnabB", "click Lim75B", "click SB8", "click BMEnabB",
            "click SB12",      "click ManyDogB1", "click Tip2",    "click Lim50B", "click Tip1"};
        QTest::newRow("right click and a press off the box on a granted benefit")
            << Grantable + QStringList{"click ManyDogB2", "rclick Pension", "click Pension", "rclick Pension",
                                       "press Pension",   "click SB10",     "press Pension"};
    }

    // Feeds the actions one by one instead of as a list, so that a rule broken for a moment and
    // mended by a later action is still caught, and the message names the action that broke it.
    void whatIsOfferedFollowsTermTypeAndBenefit()
    {
        QFETCH(QStringList, actions);
        test::Calculator calc;
        for (const QString &action : actions) {
            steps::Run(calc, action);
            const QString broken = Q(probe::OfferRuleBroken(calc.form()));
            QVERIFY2(broken.isEmpty(), qPrintable("after \"" + action + "\": " + broken));
        }
    }

    // Before 2006 the switch stays hidden, disabled and released whatever the
    // term; the discount and limit rules are the same as ever.
    void beforeTwoThousandSixTheTermsLeaveTheSwitchAlone_data()
    {
        QTest::addColumn<int>("term");
        // The terms on both sides of each threshold, 6 and 7 for the switch, 11 and 12 for the
        // limits, and the shortest.
        for (int t : {0, 6, 7, 11, 12})
            QTest::addRow("%s", Terms[t]) << t;
    }

    void beforeTwoThousandSixTheTermsLeaveTheSwitchAlone()
    {
        QFETCH(int, term);
        test::Calculator calc({2005, 6, 1});
        TForm1 &f = calc.form();
        // 3 months come first so that the click under test changes the term in every row, 12
        // months included.
        steps::Run(calc, {"click SB3", QString("click ") + Terms[term]});
        QVERIFY(!f.BMEnabB->Visible() && !f.BMEnabB->Enabled() && !f.BMEnabB->Down());
        QVERIFY(f.BMOFF->Visible());
        QCOMPARE(Q(probe::PanelNotAll(f, false)), QString());
        QCOMPARE(Q(probe::PanelNotAtDefaults(f, ',')), QString());
        QCOMPARE(Shown(calc, "EK7"), QString(K7[term]));
        QCOMPARE(Q(probe::OfferRuleBroken(f)), QString());
        QCOMPARE(f.Lim50B->Enabled(), term == 12);
    }

    void theYearIsReadAtEveryTermClick_data()
    {
        // The start year fixes what start-up shows, while the date actions set the year that later
        // term clicks read. The class tells whether a click reset the panel: "3" is a stepped
        // class left alone, "2" the default.
        QTest::addColumn<int>("startYear");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<bool>("switchEnabled");
        QTest::addColumn<bool>("switchDown");
        QTest::addColumn<bool>("panelShown");
        QTest::addColumn<QString>("pastClass");

        QTest::newRow("started 2026, 3 months in 2005: untouched")
            << 2026 << QStringList{"arrow KlassUD next", "date 2005-12-31", "click SB3"} << true << true << true << "3";
        // The same click is made in both years. The first leaves the class at 3, the second locks
        // the switch and sets the class back to 2.
        QTest::newRow("started 2026, 3 months in 2005 then in 2006")
            << 2026 << QStringList{"arrow KlassUD next", "date 2005-12-31", "click SB3", "date 2006-01-02", "click SB3"}
            << false << false << false << "2";
        // In 2005 a term click does not touch the switch at all, so the lock set by 6 months
        // outlasts the change to 12.
        QTest::newRow("started 2026, 6 months, then 12 months in 2005: still locked")
            << 2026 << QStringList{"click SB6", "date 2005-01-01", "click SB12"} << false << false << false << "2";
        // The click in 2006 enables and presses a button that start-up has hidden, so enabled,
        // pressed and visible are checked apart.
        QTest::newRow("started 2005, 12 months in 2006: switched on, the button still hidden")
            << 2005 << QStringList{"date 2006-01-02", "click SB12"} << true << true << true << "2";
        QTest::newRow("started 2005, 3 months in 2006")
            << 2005 << QStringList{"date 2006-01-02", "click SB3"} << false << false << false << "2";
    }

    void theYearIsReadAtEveryTermClick()
    {
        QFETCH(int, startYear);
        QFETCH(QStringList, actions);
        QFETCH(bool, switchEnabled);
        QFETCH(bool, switchDown);
        QFETCH(bool, panelShown);
        QFETCH(QString, pastClass);
        // The program starts on 30 December of the start year; the date actions move its today
        // only after the form exists.
        test::Calculator calc({startYear, 12, 30});
        TForm1 &f = calc.form();
        steps::Run(calc, actions);
        QCOMPARE(f.BMEnabB->Enabled(), switchEnabled);
        QCOMPARE(f.BMEnabB->Down(), switchDown);
        QCOMPARE(Q(probe::PanelNotAll(f, panelShown)), QString());
        QCOMPARE(Shown(calc, "KlassE"), pastClass);
        // Start-up alone shows or hides the button, the notice and K6.
        const bool openAtStart = startYear >= 2006;
        QCOMPARE(f.BMEnabB->Visible(), openAtStart);
        QCOMPARE(f.BMOFF->Visible(), !openAtStart);
        QCOMPARE(f.K6_CB->Enabled(), openAtStart);
    }

    // A row a line, its columns side by side.
    // clang-format off
    void aDiscountChangesOnlyThePaymentAfterDiscounts_data()
    {
        // The payments follow from 279,39: less 5 % it is 265,4205, shown as 265,42; less 10 %
        // 251,451, shown as 251,45; less 15 % 237,4815, shown as 237,48.
        QTest::addColumn<char>("decimal");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("due");
        QTest::newRow("1-4, none") << ',' << "ManyDogB0" << "279,39";
        QTest::newRow("5-9, 5 %") << ',' << "ManyDogB1" << "265,42";
        QTest::newRow("10-19, 10 %") << ',' << "ManyDogB2" << "251,45";
        QTest::newRow("20 and more, 15 %") << ',' << "ManyDogB3" << "237,48";
        QTest::newRow("5-9 under a full stop") << '.' << "ManyDogB1" << "265.42";
    }
    // clang-format on

    void aDiscountChangesOnlyThePaymentAfterDiscounts()
    {
        QFETCH(char, decimal);
        QFETCH(QString, discount);
        QFETCH(QString, due);
        test::Calculator calc({2026, 3, 1}, decimal);
        // Starts from the 15 % discount, so that the row without a discount has something to take
        // off. The step up and back puts K2 at the 1,5 it began with.
        steps::Run(calc, {"pick K1_CB 2", "pick K2_CB 0", "arrow UpDownK2 next", "arrow UpDownK2 prev", "pick K3_CB 1",
                          "pick K4_CB 3", "pick K5_CB 0", "pick K6_CB 0", "click ManyDogB3"});
        // The coefficients and the payment before discounts are noted here. SumaBigL is left out
        // because it is the one that must change.
        QStringList fields;
        for (const char *name : {"EK1", "EK2", "EK3", "EK4", "EK5", "EK6", "EK7", "BMKoef", "SumaL"})
            fields << Shown(calc, name);
        const int position = calc.form().UpDownK2->Position();

        steps::Run(calc, "click " + discount);
        QCOMPARE(Shown(calc, "SumaBigL"), due);
        QStringList after;
        // The names must stand in the same order as in the first list, since the two lists are
        // compared item by item.
        for (const char *name : {"EK1", "EK2", "EK3", "EK4", "EK5", "EK6", "EK7", "BMKoef", "SumaL"})
            after << Shown(calc, name);
        QCOMPARE(after, fields);
        QCOMPARE(calc.form().UpDownK2->Position(), position);
    }
};

// Supplies main(). The class with Q_OBJECT is declared in a .cpp file, so its moc code has to be
// included after it.
QTEST_MAIN(TermLimitDiscountTest)
#include "term_limit_discount_test.moc"
