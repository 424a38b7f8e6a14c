// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Fine adjustment of K2..K5: every range of the tariff walked end to end in
// steps of 0.01, the refused step past each end, and the range buttons.
#include <QTest>

#include "probes.h"
#include "support/calculator.h"
#include "support/steps.h"

using steps::Q;

namespace {

// A coefficient of whole hundredths as the window writes it: trailing zeros
// dropped, "1" for 1.00.
QString Hundredths(int h, char decimal)
{
    // Integer arithmetic keeps the expected texts exact: 163 splits into 1 and 63, 120 into 1 and
    // 20.
    const int whole = h / 100, part = h % 100;
    if (part == 0)
        return QString::number(whole);
    // A single decimal is left: 120 becomes "1,2", not "1,20".
    if (part % 10 == 0)
        return QString::number(whole) + decimal + QString::number(part / 10);
    // The padding keeps the zero in front: 105 has to read "1,05", and without it would become
    // "1,5".
    return QString::number(whole) + decimal + QString::number(part).rightJustified(2, '0');
}

// The label of the formula line that shows the coefficient of a field: EK2 -> K2L.
std::string LabelOf(const QString &field)
{
    return field.mid(1).toStdString() + "L";
}

}  // namespace

// The expected values are counted in whole hundredths and turned into text by Hundredths(), so the
// tests compare exactly what the window writes and add up no rounding errors of their own.
class FineAdjustmentTest : public QObject {
    Q_OBJECT

private slots:
    // A row a line, its columns side by side.
    // clang-format off
    void walksEveryRangeEndToEnd_data()
    {
        // "low" and "high" are in hundredths, so 150 and 180 stand for a range from 1,5 to 1,8,
        // walked in 30 steps.
        QTest::addColumn<char>("decimal");
        QTest::addColumn<QStringList>("choose");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("spinner");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");

        QTest::newRow("K2 zone 5, 0.5…0.8") << ',' << QStringList{"pick K2_CB 4"} << "EK2" << "UpDownK2" << 50 << 80;
        QTest::newRow("K2 zone 2, 1.2…1.5") << ',' << QStringList{"pick K2_CB 1"} << "EK2" << "UpDownK2" << 120
                                            << 150;
        QTest::newRow("K2 zone 1, 1.5…1.8, through 1,62 to 1,63")
            << ',' << QStringList{"pick K2_CB 0"} << "EK2" << "UpDownK2" << 150 << 180;
        QTest::newRow("K2 zone 1 under a full stop") << '.' << QStringList{"pick K2_CB 0"} << "EK2" << "UpDownK2"
                                                     << 150 << 180;
        QTest::newRow("K2 zone 4, 0.8…1.0") << ',' << QStringList{"pick K2_CB 3"} << "EK2" << "UpDownK2" << 80
                                            << 100;
        QTest::newRow("K2 zone 3, 1.0…1.2") << ',' << QStringList{"pick K2_CB 2"} << "EK2" << "UpDownK2" << 100
                                            << 120;
        QTest::newRow("K2 zone 3, 1.0…1.2, under a full stop")
            << '.' << QStringList{"pick K2_CB 2"} << "EK2" << "UpDownK2" << 100 << 120;
        // The same list item as in the first row, but under type II it gives a different range, so
        // the type has to be clicked before the zone is picked.
        QTest::newRow("K2 type II zone 5, 1.5…1.8")
            << ',' << QStringList{"click Tip2", "pick K2_CB 4"} << "EK2" << "UpDownK2" << 150 << 180;
        QTest::newRow("K2 type I zone 5, 0.5…0.8")
            << ',' << QStringList{"click Tip1", "pick K2_CB 4"} << "EK2" << "UpDownK2" << 50 << 80;
        QTest::newRow("K3 legal entity, 1.1…1.2") << ',' << QStringList{"pick K3_CB 0"} << "EK3" << "UpDownK3"
                                                  << 110 << 120;
        QTest::newRow("K3 type II natural person, 1.1…1.2")
            << ',' << QStringList{"click Tip2", "pick K3_CB 1"} << "EK3" << "UpDownK3" << 110 << 120;
        QTest::newRow("K4 type I, 1.2…1.5") << ',' << QStringList{"click Tip1", "pick K4_CB 3"} << "EK4"
                                            << "UpDownK4" << 120 << 150;
        QTest::newRow("K4 under a year, 1.2…1.5") << ',' << QStringList{"pick K4_CB 0"} << "EK4" << "UpDownK4"
                                                  << 120 << 150;
        // Coming down, the text goes from "1,01" to a bare "1" with no decimal sign, the form in
        // which the field must also be read back at the refused step.
        QTest::newRow("K4 1 to 3 years, 1.0…1.1, down from 1,01 to 1")
            << ',' << QStringList{"pick K4_CB 1"} << "EK4" << "UpDownK4" << 100 << 110;
        // The range reaches 1 from below here, so the text changes from two decimals to none on
        // the last step up.
        QTest::newRow("K4 over 10 years, 0.9…1.0, up from 0,99 to 1")
            << ',' << QStringList{"pick K4_CB 3"} << "EK4" << "UpDownK4" << 90 << 100;
        QTest::newRow("K4 type II over 10 years, 0.9…1.0, under a full stop")
            << '.' << QStringList{"click Tip2", "pick K4_CB 3"} << "EK4" << "UpDownK4" << 90 << 100;
        QTest::newRow("K5 two persons, 1.0…1.1") << ',' << QStringList{"pick K5_CB 1"} << "EK5" << "UpDownK5"
                                                 << 100 << 110;
        QTest::newRow("K5 3-5 persons, 1.2…1.4") << ',' << QStringList{"pick K5_CB 2"} << "EK5" << "UpDownK5"
                                                 << 120 << 140;
    }
    // clang-format on

    void walksEveryRangeEndToEnd()
    {
        QFETCH(char, decimal);
        QFETCH(QStringList, choose);
        QFETCH(QString, field);
        QFETCH(QString, spinner);
        QFETCH(int, low);
        QFETCH(int, high);
        test::Calculator calc({2026, 3, 1}, decimal);
        TForm1 &f = calc.form();
        steps::Run(calc, choose);

        const std::string fieldName = field.toStdString(), label = LabelOf(field);
        // The other names are built from the row: "EK2" gives "K2", hence minK2B and maxK2B.
        const std::string row = fieldName.substr(1);
        const auto &spin = static_cast<tk::Spinner &>(calc.control(spinner.toStdString()));
        // A fresh choice puts the field at the low end, with the captions of the two range buttons
        // showing the ends.
        QCOMPARE(Q(calc.text(fieldName)), Hundredths(low, decimal));
        QCOMPARE(Q(calc.text("min" + row + "B")), Hundredths(low, decimal));
        QCOMPARE(Q(calc.text("max" + row + "B")), Hundredths(high, decimal));
        QVERIFY(spin.Visible());
        QCOMPARE(spin.Position(), 0);

        // Both ends are in the range, so 1,5 to 1,8 takes 30 steps to the top, and the 31st is the
        // refused one.
        const int steps = high - low;
        for (int k = 1; k <= steps; ++k) {
            steps::Run(calc, "arrow " + spinner + " next");
            QCOMPARE(Q(calc.text(fieldName)), Hundredths(low + k, decimal));
            QCOMPARE(Q(calc.text(label)), Hundredths(low + k, decimal));
            // The spinner counts the steps taken since the choice; it does not hold the
            // coefficient itself.
            QCOMPARE(spin.Position(), k);
        }
        // A step past the top is refused, yet the field is written and the payment computed.
        probe::BlankPayment(f);
        steps::Run(calc, "arrow " + spinner + " next");
        QCOMPARE(Q(calc.text(fieldName)), Hundredths(high, decimal));
        QVERIFY(probe::PaymentWritten(f));
        // The refused step still counts, so in a range of 30 steps the spinner is now at 31 while
        // the field stays at the top.
        QCOMPARE(spin.Position(), steps + 1);

        // The spinner is one ahead of the field on the way down: the first step takes it from 31
        // to 30, while the field already leaves the top for 1,79. A field derived from the
        // position would fail here.
        for (int k = 1; k <= steps; ++k) {
            steps::Run(calc, "arrow " + spinner + " prev");
            QCOMPARE(Q(calc.text(fieldName)), Hundredths(high - k, decimal));
            QCOMPARE(Q(calc.text(label)), Hundredths(high - k, decimal));
        }
        // The payment is blanked first, so that finding it written proves that this very step
        // computed it.
        probe::BlankPayment(f);
        steps::Run(calc, "arrow " + spinner + " prev");
        QCOMPARE(Q(calc.text(fieldName)), Hundredths(low, decimal));
        QVERIFY(probe::PaymentWritten(f));
        // As many steps down as up, the refused ones included, bring the spinner back to where it
        // started.
        QCOMPARE(spin.Position(), 0);
    }

    // A range button writes its caption into the field and sets its spinner
    // back to 0, also when the field already holds that end.
    // A row a line, its columns side by side.
    // clang-format off
    void aRangeButtonSetsItsEnd_data()
    {
        QTest::addColumn<QString>("choose");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("end");

        QTest::newRow("K2 minimum") << "pick K2_CB 0" << "minK2B" << "1,5";
        QTest::newRow("K2 maximum") << "pick K2_CB 0" << "maxK2B" << "1,8";
        QTest::newRow("K3 minimum") << "pick K3_CB 0" << "minK3B" << "1,1";
        QTest::newRow("K3 maximum") << "pick K3_CB 0" << "maxK3B" << "1,2";
        QTest::newRow("K4 minimum") << "pick K4_CB 1" << "minK4B" << "1";
        QTest::newRow("K4 maximum") << "pick K4_CB 1" << "maxK4B" << "1,1";
        QTest::newRow("K5 minimum") << "pick K5_CB 2" << "minK5B" << "1,2";
        QTest::newRow("K5 maximum") << "pick K5_CB 2" << "maxK5B" << "1,4";
    }
    // clang-format on

    void aRangeButtonSetsItsEnd()
    {
        QFETCH(QString, choose);
        QFETCH(QString, button);
        QFETCH(QString, end);
        test::Calculator calc;
        TForm1 &f = calc.form();
        // The two characters after "min" or "max" name the row: "minK2B" gives "K2", and with it
        // EK2, K2L and UpDownK2.
        const QString row = button.mid(3, 2);
        const std::string field = "E" + row.toStdString(), label = row.toStdString() + "L";
        const QString spinner = "UpDown" + row;
        const auto &spin = static_cast<tk::Spinner &>(calc.control(spinner.toStdString()));
        const bool isMax = button.startsWith("max");
        // Two steps take the field off its low end and the spinner off 0, so the click has
        // something to change: K2 stands at 1,52 before it goes to 1,5 or 1,8.
        steps::Run(calc, {choose, "arrow " + spinner + " next", "arrow " + spinner + " next"});
        QCOMPARE(spin.Position(), 2);

        steps::Run(calc, "click " + button);
        QCOMPARE(Q(calc.text(field)), end);
        // The caption is compared as well, so the field is shown to follow the button and not just
        // the number in the table.
        QCOMPARE(Q(calc.text(field)), Q(calc.text(button.toStdString())));
        QCOMPARE(Q(calc.text(label)), end);
        // True of the maximum too, so a spinner at 0 does not mean that the field is at its
        // minimum.
        QCOMPARE(spin.Position(), 0);

        // At that end a step towards it is refused but still moves the spinner.
        steps::Run(calc, "arrow " + spinner + (isMax ? " next" : " prev"));
        QCOMPARE(Q(calc.text(field)), end);
        // The position can go below 0: after the minimum button, a refused step down leaves it at
        // -1.
        QCOMPARE(spin.Position(), isMax ? 1 : -1);
        probe::BlankPayment(f);
        steps::Run(calc, "click " + button);
        QCOMPARE(Q(calc.text(field)), end);
        QCOMPARE(spin.Position(), 0);
        QVERIFY(probe::PaymentWritten(f));

        // A second click at the same end recomputes again.
        probe::BlankPayment(f);
        steps::Run(calc, "click " + button);
        QVERIFY(probe::PaymentWritten(f));
        QCOMPARE(spin.Position(), 0);
    }

    // With K3 at -1 every computation shows a box: each button click and each
    // step, taken or refused, is one computation.
    void everyButtonAndStepComputesOnce_data()
    {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<int>("computations");
        // The second click changes nothing in the field and still counts as a computation.
        QTest::newRow("K2 minimum twice") << QStringList{"click minK2B", "click minK2B"} << 2;
        QTest::newRow("K2 refused step down") << QStringList{"arrow UpDownK2 prev"} << 1;
        QTest::newRow("K2 up to the top and past it") << QStringList{"click maxK2B", "arrow UpDownK2 next"} << 2;
        // From 1,2 the steps go to 1,21, back to 1,2, and then against the lower end: two taken
        // and one refused make three.
        QTest::newRow("K4 steps both ways")
            << QStringList{"arrow UpDownK4 next", "arrow UpDownK4 prev", "arrow UpDownK4 prev"} << 3;
        QTest::newRow("K4 ends") << QStringList{"click maxK4B", "click minK4B"} << 2;
    }

    void everyButtonAndStepComputesOnce()
    {
        QFETCH(QStringList, actions);
        QFETCH(int, computations);
        test::Calculator calc;
        probe::MakeComputationsShowBoxes(calc);
        steps::Run(calc, {"pick K2_CB 0", "pick K4_CB 0"});
        // The result is dropped on purpose: the picks above compute too, and their boxes must not
        // be counted with the actions of the row.
        probe::Computations(calc);
        steps::Run(calc, actions);
        QCOMPARE(probe::Computations(calc), computations);
    }
};

QTEST_MAIN(FineAdjustmentTest)
#include "fine_adjustment_test.moc"
