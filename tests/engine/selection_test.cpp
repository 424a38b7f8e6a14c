// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Coefficient selection: what a choice in a list, a term or a limit writes into
// the coefficient fields and their range controls, and what it does to the benefit.
#include <QTest>

#include "support/calculator.h"
#include "support/steps.h"

namespace {

// Indexed by the type column of the tables below, counted from 0: type III is 2, which clicks
// Tip3.
const char *const TypeButton[3] = {"Tip1", "Tip2", "Tip3"};
// Indexed by the limit column. Index 0 is not clicked by the test, which leaves the opening limit
// in place; 1 stands for 50 000 and 2 for 75 000.
const char *const LimitButton[3] = {"Lim25B", "Lim50B", "Lim75B"};

// The controls of one coefficient row: "K2" gives EK2, minK2B, maxK2B, UpDownK2.
struct Row {
    // Only builds names and looks nothing up, so a Row can be made for a coefficient without range
    // controls, as long as the test does not ask for them.
    explicit Row(const QString &k)
        : field("E" + k.toStdString()),
          minButton("min" + k.toStdString() + "B"),
          maxButton("max" + k.toStdString() + "B"),
          spinner("UpDown" + k.toStdString())
    {
    }
    std::string field, minButton, maxButton, spinner;
};

// Takes a std::string so that the names held in a Row can be passed as they are.
QString Shown(const test::Calculator &calc, const std::string &name)
{
    return QString::fromStdString(calc.text(name));
}

// True only if both buttons and the spinner are visible. It is not the opposite of RangeHidden: a
// row with some of the three visible fails both, so a half-shown range cannot pass for either
// state.
bool RangeShown(const test::Calculator &calc, const Row &row)
{
    const bool min = calc.control(row.minButton).Visible();
    const bool max = calc.control(row.maxButton).Visible();
    const bool spinner = calc.control(row.spinner).Visible();
    return min && max && spinner;
}

// True only if all three controls are hidden. Their captions and position can still be read then,
// and several tests do so.
bool RangeHidden(const test::Calculator &calc, const Row &row)
{
    return !calc.control(row.minButton).Visible() && !calc.control(row.maxButton).Visible() &&
           !calc.control(row.spinner).Visible();
}

// Gives the steps taken from the minimum: 0 right after a range is chosen, 1 after one arrow
// click. A name that is not a spinner's throws std::bad_cast from the reference cast.
int Position(const test::Calculator &calc, const Row &row)
{
    return dynamic_cast<const tk::Spinner &>(calc.control(row.spinner)).Position();
}

// Type III, B1, zone 1, a natural person driving for over 10 years, one
// person named, and the benefit granted.
void GrantTheBenefit(test::Calculator &calc)
{
    // The tick comes last, after the choices that meet its conditions: a category up to B3, a
    // natural person and one person named. No type is clicked, so the opening type III applies.
    steps::Run(calc, {"pick K1_CB 2", "pick K2_CB 0", "pick K3_CB 1", "pick K4_CB 3", "pick K5_CB 0", "pick K6_CB 0",
                      "click Pension"});
}

}  // namespace

// Each test drives a fresh Calculator through the same textual steps a user would take, then reads
// fields, captions, visibility and colours back by name. Slots ending in _data supply the rows for
// the slot of the same name.
class SelectionTest : public QObject {
    Q_OBJECT

private slots:
    // A row a line, its columns side by side.
    // clang-format off
    void aChoiceShowsItsValueAndRange_data()
    {
        // The item column is the position in the coefficient's list, from 0. In each row the value
        // equals the minimum caption, since a choice starts at the bottom of its range.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("k");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("minCaption");
        QTest::addColumn<QString>("maxCaption");
        QTest::addColumn<bool>("shown");

        QTest::newRow("type III, zone 1: 1,5 … 1,8") << 2 << 0 << "K2" << 0 << "1,5" << "1,5" << "1,8" << true;
        QTest::newRow("type III, zone 5: 0,5 … 0,8") << 2 << 0 << "K2" << 4 << "0,5" << "0,5" << "0,8" << true;
        // Adds five rows, one a zone. Type II gives the same range for all of them, whereas zone 5
        // under type III starts at 0,5.
        for (int zone = 0; zone < 5; ++zone)
            QTest::addRow("type II, zone %d: 1,5 … 1,8 whatever the zone", zone + 1)
                << 1 << 0 << "K2" << zone << "1,5" << "1,5" << "1,8" << true;
        // The limit replaces the value and the minimum caption but not the maximum: 0,8 is left
        // from the zone 5 range 0,5 … 0,8. With one value to offer, the controls are hidden while
        // their captions are still written.
        QTest::newRow("type III, 50 000, zone 5: the limit's value alone, the range's maximum kept")
            << 2 << 1 << "K2" << 4 << "0,65" << "0,65" << "0,8" << false;
        QTest::newRow("type II, 50 000, zone 5: the same value, type II's maximum kept")
            << 1 << 1 << "K2" << 4 << "0,65" << "0,65" << "1,8" << false;
        // Under 75 000 the three texts coincide: 1,8 for zone 1 here and 1,2 for zone 3 in the
        // next row.
        QTest::newRow("type I, 75 000, zone 1") << 0 << 2 << "K2" << 0 << "1,8" << "1,8" << "1,8" << false;
        QTest::newRow("type III, 75 000, zone 3") << 2 << 2 << "K2" << 2 << "1,2" << "1,2" << "1,2" << false;

        QTest::newRow("type I, natural person: 1 alone") << 0 << 0 << "K3" << 1 << "1" << "1" << "1" << false;
        QTest::newRow("type III, natural person: 1 alone") << 2 << 0 << "K3" << 1 << "1" << "1" << "1" << false;
        QTest::newRow("type III, legal entity: 1,1 … 1,2") << 2 << 0 << "K3" << 0 << "1,1" << "1,1" << "1,2"
                                                          << true;
        QTest::newRow("type II, natural person: 1,1 … 1,2") << 1 << 0 << "K3" << 1 << "1,1" << "1,1" << "1,2"
                                                           << true;

        // Years of driving depend on the type as well: 3-10 years give 1 alone under types II and
        // III, but 1,2 … 1,5 under type I.
        QTest::newRow("type II, 3-10 years: 1 alone") << 1 << 0 << "K4" << 2 << "1" << "1" << "1" << false;
        QTest::newRow("type III, 3-10 years: 1 alone") << 2 << 0 << "K4" << 2 << "1" << "1" << "1" << false;
        QTest::newRow("type I, 3-10 years: 1,2 … 1,5") << 0 << 0 << "K4" << 2 << "1,2" << "1,2" << "1,5" << true;
        QTest::newRow("type III, over 10 years: 0,9 … 1") << 2 << 0 << "K4" << 3 << "0,9" << "0,9" << "1"
                                                         << true;
        QTest::newRow("type II, 1-3 years: 1 … 1,1") << 1 << 0 << "K4" << 1 << "1" << "1" << "1,1" << true;

        // The persons rows use type III only. One person has a single value, two or more have a
        // range.
        QTest::newRow("type III, 3-5 persons: 1,2 … 1,4") << 2 << 0 << "K5" << 2 << "1,2" << "1,2" << "1,4"
                                                         << true;
        QTest::newRow("type III, two persons: 1 … 1,1") << 2 << 0 << "K5" << 1 << "1" << "1" << "1,1" << true;
        QTest::newRow("type III, one person: 1 alone") << 2 << 0 << "K5" << 0 << "1" << "1" << "1" << false;
    }
    // clang-format on

    void aChoiceShowsItsValueAndRange()
    {
        QFETCH(int, type);
        QFETCH(int, limit);
        QFETCH(QString, k);
        QFETCH(int, item);
        QFETCH(QString, value);
        QFETCH(QString, minCaption);
        QFETCH(QString, maxCaption);
        QFETCH(bool, shown);

        test::Calculator calc;
        const Row row(k);
        const std::string list = k.toStdString() + "_CB";
        // The type and the limit are set before the choice, because they decide which value and
        // range the item gives. A type click also empties the persons list, so it could not follow
        // a pick in K5_CB.
        steps::Run(calc, QString("click ") + TypeButton[type]);
        if (limit != 0)
            steps::Run(calc, QString("click ") + LimitButton[limit]);
        // Rows with a single value skip this part, as their spinner is hidden and offers no arrow
        // to click.
        if (shown) {
            // Moved off the minimum first: choosing again must start anew.
            steps::Run(calc, steps::Q("pick " + list + " " + std::to_string(item)));
            steps::Run(calc, steps::Q("arrow " + row.spinner + " next"));
            QCOMPARE(Position(calc, row), 1);
        }
        // For a row with a range this picks the item already selected. The choice must still take
        // effect: the field goes back to the minimum and the spinner to 0.
        steps::Run(calc, steps::Q("pick " + list + " " + std::to_string(item)));

        QVERIFY(calc.takeBoxes().empty());
        QCOMPARE(Shown(calc, row.field), value);
        // Captions are compared for hidden ranges too, which is how the rows with a limit can tell
        // a kept maximum from a rewritten one.
        QCOMPARE(Shown(calc, row.minButton), minCaption);
        QCOMPARE(Shown(calc, row.maxButton), maxCaption);
        if (shown) {
            QVERIFY(RangeShown(calc, row));
            QCOMPARE(Position(calc, row), 0);
        } else {
            QVERIFY(RangeHidden(calc, row));
        }
    }

    // Choosing an item without a range writes the value and hides the controls but does not reset
    // the spinner. Its position may therefore be left over from an earlier choice and says nothing
    // about the field while hidden.
    void aSingleValueLeavesTheSpinnerWhereItWas()
    {
        test::Calculator calc;
        const Row k3("K3");
        steps::Run(calc, "pick K3_CB 0");
        steps::Run(calc, steps::Q("arrow " + k3.spinner + " next"));
        // One step adds 0,01 to the minimum of the legal entity's range: 1,1 becomes 1,11.
        QCOMPARE(Shown(calc, k3.field), QString("1,11"));

        steps::Run(calc, "pick K3_CB 1");

        QCOMPARE(Shown(calc, k3.field), QString("1"));
        QVERIFY(RangeHidden(calc, k3));
        QCOMPARE(Position(calc, k3), 1);
    }

    // Follows the field's colour through four choices under type II: a range, a -1, a text that
    // matches nothing and a range again. Red is set with the -1 and goes only when a range is
    // shown, not as soon as the value changes.
    void aK3OfMinusOneIsRedUntilARangeShows()
    {
        test::Calculator calc;
        const Row k3("K3");
        TForm1 &f = calc.form();
        steps::Run(calc, "click Tip2");
        steps::Run(calc, "pick K3_CB 1");
        QVERIFY(f.EK3->FontColor() != tk::clRed);

        steps::Run(calc, "pick K3_CB 0");
        const std::vector<tk::BoxRequest> boxes = calc.takeBoxes();
        // The first box comes from the choice itself, the second from the computation that then
        // meets the -1. Taking them here empties the queue for the check further down.
        QCOMPARE(boxes.size(), std::size_t(2));
        QCOMPARE(boxes[0].title, std::string("Помилка вибору К3"));
        QCOMPARE(boxes[1].title, std::string("Помилка вибору коефіцієнтів"));
        QCOMPARE(Shown(calc, k3.field), QString("-1"));
        // The -1 goes into both captions as well as the field, and the range is hidden as for a
        // single value.
        QCOMPARE(Shown(calc, k3.minButton), QString("-1"));
        QCOMPARE(Shown(calc, k3.maxButton), QString("-1"));
        QVERIFY(RangeHidden(calc, k3));
        QVERIFY(f.EK3->FontColor() == tk::clRed);

        // A choice without a range leaves the colour alone.
        steps::Run(calc, "type K3_CB \"x\"");
        QCOMPARE(Shown(calc, k3.field), QString("0"));
        QVERIFY(f.EK3->FontColor() == tk::clRed);

        steps::Run(calc, "pick K3_CB 1");
        // Covers both the typed text and this choice, since the boxes were last taken before the
        // two. A factor of 0 is accepted silently, unlike -1.
        QVERIFY(calc.takeBoxes().empty());
        QCOMPARE(Shown(calc, k3.field), QString("1,1"));
        QCOMPARE(Shown(calc, k3.minButton), QString("1,1"));
        QCOMPARE(Shown(calc, k3.maxButton), QString("1,2"));
        QVERIFY(RangeShown(calc, k3));
        QVERIFY(f.EK3->FontColor() == tk::clBlack);
    }

    // A text that matches no item is no choice: 0, with the range hidden and
    // captioned 0; K6 alone keeps what it had.
    void aTextThatMatchesNoItem_data()
    {
        QTest::addColumn<QString>("k");
        QTest::addColumn<int>("itemBefore");
        QTest::addColumn<QString>("value");
        // False for K1 and K6 keeps the test from looking up range controls for them.
        QTest::addColumn<bool>("hasRange");
        QTest::newRow("K1") << "K1" << 2 << "0" << false;
        QTest::newRow("K2") << "K2" << 0 << "0" << true;
        QTest::newRow("K3") << "K3" << 0 << "0" << true;
        QTest::newRow("K4") << "K4" << 0 << "0" << true;
        QTest::newRow("K5 under type III") << "K5" << 2 << "0" << true;
        // Item 1 gives K6 a value of 2, and the unmatched text leaves it at 2 instead of writing
        // 0.
        QTest::newRow("K6 keeps its value") << "K6" << 1 << "2" << false;
    }

    void aTextThatMatchesNoItem()
    {
        QFETCH(QString, k);
        QFETCH(int, itemBefore);
        QFETCH(QString, value);
        QFETCH(bool, hasRange);

        test::Calculator calc;
        const Row row(k);
        const std::string list = k.toStdString() + "_CB";
        steps::Run(calc, steps::Q("pick " + list + " " + std::to_string(itemBefore)));
        // The field must hold something other than 0 first, or the 0 expected afterwards would not
        // show that the typed text had written it.
        QVERIFY(Shown(calc, row.field) != "0");

        steps::Run(calc, steps::Q("type " + list + " \"x\""));

        QVERIFY(calc.takeBoxes().empty());
        QCOMPARE(Shown(calc, row.field), value);
        if (hasRange) {
            QVERIFY(RangeHidden(calc, row));
            QCOMPARE(Shown(calc, row.minButton), QString("0"));
            QCOMPARE(Shown(calc, row.maxButton), QString("0"));
        }
    }

    // After a type click the persons list is empty: no persons under type
    // III, a single 1 under type I.
    // A row a line, its columns side by side.
    // clang-format off
    void anEmptyPersonsList_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("minCaption");
        QTest::newRow("type III: 0") << 2 << "0" << "0";
        QTest::newRow("type I: 1") << 0 << "1" << "1";
    }
    // clang-format on

    void anEmptyPersonsList()
    {
        QFETCH(int, type);
        QFETCH(QString, value);
        QFETCH(QString, minCaption);
        test::Calculator calc;
        const Row k5("K5");
        // Picks 3-5 persons first, so that the field and the captions hold 1,2 and 1,4 and the
        // type click has something to clear. The row for type III clicks the type already in
        // force, and that empties the list too.
        steps::Run(calc, "pick K5_CB 2");
        steps::Run(calc, QString("click ") + TypeButton[type]);
        // Qt treats a null QString and an empty one as equal, so this passes for a list without
        // text.
        QCOMPARE(Shown(calc, "K5_CB"), QString());
        QCOMPARE(Shown(calc, k5.field), value);
        QCOMPARE(Shown(calc, k5.minButton), minCaption);
        QCOMPARE(Shown(calc, k5.maxButton), QString("0"));
        QVERIFY(RangeHidden(calc, k5));
    }

    // A row a line, its columns side by side.
    // clang-format off
    void typedTextIgnoresLetterCase_data()
    {
        QTest::addColumn<bool>("typed");  // else pasted
        QTest::addColumn<QString>("k");
        QTest::addColumn<QString>("text");
        // Typing and pasting differ here: typed capitals turn into the item's own spelling, while
        // pasted text stays as it was pasted.
        QTest::addColumn<QString>("shown");  // a typed text is completed to the item's own
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("hasRange");
        // The spaces inside the text belong to the item, so they have to match; only the case of
        // the letters may differ.
        QTest::newRow("zone 1 typed in capitals") << true << "K2" << "ЗОНА 1     М. КИЇВ" << "Зона 1     м. Київ" << "1,5" << true;
        QTest::newRow("1-3 years pasted in capitals") << false << "K4" << "ВІД 1 ДО 3 РОКІВ" << "ВІД 1 ДО 3 РОКІВ" << "1" << true;
        QTest::newRow("natural person pasted in mixed case") << false << "K3" << "страхувальник - ФІЗИЧНА особа"
                                                             << "страхувальник - ФІЗИЧНА особа" << "1" << false;
    }
    // clang-format on

    void typedTextIgnoresLetterCase()
    {
        QFETCH(bool, typed);
        QFETCH(QString, k);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(QString, value);
        QFETCH(bool, hasRange);
        test::Calculator calc;
        const Row row(k);
        const std::string list = k.toStdString() + "_CB";
        if (typed)
            steps::Run(calc, steps::Q("type " + list + " " + steps::Text(text).toStdString()));
        else
            steps::Run(calc, steps::Q("paste " + list + " " + steps::Text(text).toStdString()));

        QCOMPARE(Shown(calc, list), shown);
        // The value shows that the item was found whatever the case, even where the list still
        // displays the pasted spelling.
        QCOMPARE(Shown(calc, row.field), value);
        QCOMPARE(RangeShown(calc, row), hasRange);
    }

    // Only K1, K3 and K5 can break the benefit's conditions; a choice that does
    // unticks it and turns it black, any other leaves it granted and green.
    void aChoiceKeepsOrWithdrawsTheBenefit_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("item");  // -1: a text that matches no item
        QTest::addColumn<bool>("keeps");
        const char *const categories[12] = {"A1", "A2", "B1", "B2", "B3", "B4", "C1", "C2", "D1", "D2", "E", "F"};
        // Adds twelve rows. Positions 0 to 4, A1 to B3, keep the benefit; from B4 at position 5
        // onwards it is withdrawn.
        for (int i = 0; i < 12; ++i)
            QTest::addRow("category %s", categories[i]) << "K1_CB" << i << (i <= 4);
        QTest::newRow("no category") << "K1_CB" << -1 << false;
        QTest::newRow("natural person") << "K3_CB" << 1 << true;
        QTest::newRow("legal entity") << "K3_CB" << 0 << false;
        // An unmatched text counts as a broken condition for K1, K3 and K5, just like a wrong
        // item: with no choice made the benefit cannot stand.
        QTest::newRow("no kind of insured") << "K3_CB" << -1 << false;
        QTest::newRow("one person") << "K5_CB" << 0 << true;
        QTest::newRow("two persons") << "K5_CB" << 1 << false;
        QTest::newRow("3-5 persons") << "K5_CB" << 2 << false;
        QTest::newRow("no number of persons") << "K5_CB" << -1 << false;
        // The last three rows change zone, experience and history to values far from those granted
        // with, to show that these lists have no say in the benefit.
        QTest::newRow("zone 5") << "K2_CB" << 4 << true;
        QTest::newRow("under 1 year") << "K4_CB" << 0 << true;
        QTest::newRow("a history of fraud") << "K6_CB" << 1 << true;
    }

    void aChoiceKeepsOrWithdrawsTheBenefit()
    {
        QFETCH(QString, list);
        QFETCH(int, item);
        QFETCH(bool, keeps);
        test::Calculator calc;
        GrantTheBenefit(calc);
        TForm1 &f = calc.form();
        // Checks the starting state, since a row that expects the benefit to stay would prove
        // nothing if it had not been granted.
        QVERIFY(f.Pension->Checked());
        QVERIFY(f.Pension->FontColor() == tk::clGreen);

        if (item < 0)
            steps::Run(calc, steps::Q("type " + list.toStdString() + " \"x\""));
        else
            steps::Run(calc, steps::Q("pick " + list.toStdString() + " " + std::to_string(item)));

        QVERIFY(calc.takeBoxes().empty());
        QCOMPARE(f.Pension->Checked(), keeps);
        // The colour has to follow the tick: green while granted, black once withdrawn.
        QVERIFY(f.Pension->FontColor() == (keeps ? tk::clGreen : tk::clBlack));
    }

    void aTermGivesK7_data()
    {
        QTest::addColumn<int>("term");
        QTest::addColumn<QString>("value");
        // The position is the number in the button's name: SB0 is 15 days and SB1 to SB12 are the
        // months. So 5 months give 0,6 and 9 months 0,85, and the thirteen texts must stay in this
        // order.
        const char *const values[13] = {"0,15", "0,2", "0,3",  "0,4", "0,5",  "0,6", "0,7",
                                        "0,75", "0,8", "0,85", "0,9", "0,95", "1"};
        QTest::newRow("15 days") << 0 << values[0];
        for (int i = 1; i <= 12; ++i)
            QTest::addRow("%d months", i) << i << values[i];
    }

    void aTermGivesK7()
    {
        QFETCH(int, term);
        QFETCH(QString, value);
        test::Calculator calc;
        // From a shorter term, so that even 12 months is a change.
        steps::Run(calc, term == 0 ? "click SB1" : "click SB0");
        steps::Run(calc, steps::Q("click SB" + std::to_string(term)));
        QCOMPARE(Shown(calc, "EK7"), value);
        // The field shows what the term wrote and the label what the computation then took from
        // it, so both steps are covered.
        QCOMPARE(Shown(calc, "K7L"), value);
    }
};

// Supplies main(). The moc file is included below it because SelectionTest is a Q_OBJECT class
// defined in this source file, not in a header.
QTEST_MAIN(SelectionTest)
#include "selection_test.moc"
