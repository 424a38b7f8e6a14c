// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The payment shown for contracts entered by hand, the factors of 0, and the
// two ways the computation is refused.
#include <QTest>

#include "contract_entry.h"
#include "result_labels.h"
#include "support/steps.h"

namespace {

using steps::Shown;

// Reads the seven coefficient labels in the fixed order K1 to K7, so that a test can compare them
// with an expected list in one step. The comparison is of texts as shown: 1,5 and 1,50 would
// differ.
QStringList CoefficientLabels(const test::Calculator &calc)
{
    QStringList labels;
    for (const char *name : {"K1L", "K2L", "K3L", "K4L", "K5L", "K6L", "K7L"})
        labels << Shown(calc, name);
    return labels;
}

// Casts the named control to a text field so that a test can write into it. The cast is to a
// reference, so a name that belongs to another kind of control throws std::bad_cast instead of
// giving a null to check.
tk::Field &FieldOf(test::Calculator &calc, const QString &name)
{
    return dynamic_cast<tk::Field &>(calc.control(name.toStdString()));
}

// B1, zone 1, a natural person driving for over 10 years, one person named.
Contract PrivateCarInKyiv()
{
    // The numbers are positions counted from 0: zone 0 is zone 1, experience 3 is over 10 years.
    // Members not named here, such as benefit, keep their defaults, and the designators must
    // follow the order in which Contract declares its members.
    return {.category = 2, .zone = 0, .insured = 1, .experience = 3, .persons = 0, .history = 0};
}

// A1, zone 1, a legal entity whose drivers have under a year: K2*K3*K4 = 1,98
// is above K1*3 = 0,81.
Contract MotorcycleOfAFirm()
{
    // aFactorOfZero also starts from this contract, because it needs the bound's warning visible
    // before it takes a factor away.
    return {.category = 0, .zone = 0, .insured = 0, .experience = 0, .persons = 0, .history = 0};
}

}  // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the table whose rows are
// handed one by one to the slot of the same name without the ending. Each test builds its own
// Calculator, so amounts, open boxes and field texts do not pass from one test or row to the next.
class PaymentTest : public QObject {
    Q_OBJECT

private slots:
    void showsThePaymentOfAContract_data()
    {
        // QFETCH finds a column by its name and type, so a change here has to be repeated in
        // showsThePaymentOfAContract, and each row must stream its values in this order.
        QTest::addColumn<char>("separator");
        QTest::addColumn<Contract>("contract");
        QTest::addColumn<QStringList>("coefficients");
        // SumaL carries the plain product of the base and the seven coefficients. SumaBigL carries
        // the amount due, after the bound, bonus-malus, discount and benefit.
        QTest::addColumn<QString>("suma");
        QTest::addColumn<QString>("sumaBig");
        QTest::addColumn<QString>("warning");  // empty: LK234 hidden
        QTest::addColumn<QString>("heading");
        QTest::addColumn<int>("headingTop");

        const QStringList privateCar{"0,71", "1,5", "1", "0,9", "1", "1", "1"};
        // 291,49*0,71*1,5*0,9 = 279,39. K2*K3*K4 is 1,35, between K1/2 = 0,355 and K1*3 = 2,13, so
        // neither bound applies.
        QTest::newRow("no bound: both amounts equal") << ',' << PrivateCarInKyiv() << privateCar << "279,39"
                                                      << "279,39"
                                                      << ""
                                                      << "Сума" << 16;

        Contract benefit = PrivateCarInKyiv();
        benefit.benefit = true;
        // The unrounded product is 279,393; half of it is 139,697, shown as 139,70. The plain
        // amount and the one-line heading stay as they were without the benefit.
        QTest::newRow("the benefit halves the amount due only") << ',' << benefit << privateCar << "279,39"
                                                                << "139,70"
                                                                << ""
                                                                << "Сума" << 16;

        QTest::newRow("full stop: labels and amounts under the user's separator")
            << '.' << PrivateCarInKyiv() << QStringList{"0.71", "1.5", "1", "0.9", "1", "1", "1"} << "279.39"
            << "279.39"
            << ""
            << "Сума" << 16;

        // The plain amount is 291,49*0,27*1,98 = 155,83. In the amount due 0,81 stands in for
        // 1,98: 291,49*0,27*0,81 = 63,75. The heading that goes with a bound has two lines and
        // starts higher, at 4 instead of 16.
        QTest::newRow("upper bound: K2*K3*K4 replaced by K1*3 in the amount due")
            << ',' << MotorcycleOfAFirm() << QStringList{"0,27", "1,5", "1,1", "1,2", "1", "1", "1"} << "155,83"
            << "63,75"
            << "K2*K3*K4 > K1*3= 0,81"
            << "Стара\nціна" << 4;

        // D2, zone 5, natural person, over 10 years
        const Contract bus{.category = 9, .zone = 4, .insured = 1, .experience = 3, .persons = 0, .history = 0};
        // K2*K3*K4 is 0,45, below 3,58/2 = 1,79, so this bound raises the amount due:
        // 291,49*3,58*1,79 = 1867,93 against a plain 469,59.
        QTest::newRow("lower bound: K2*K3*K4 replaced by K1/2 in the amount due")
            << ',' << bus << QStringList{"3,58", "0,5", "1", "0,9", "1", "1", "1"} << "469,59"
            << "1867,93"
            << "K2*K3*K4 < K1/2= 1,79"
            << "Стара\nціна" << 4;

        // B3, zone 3, legal entity, 3-10 years, 3-5 persons, a history, 20 contracts or more;
        // class M with a claim paid stays M: 2,45
        const Contract everyFactor{.category = 4,
                                   .zone = 2,
                                   .insured = 0,
                                   .experience = 2,
                                   .persons = 2,
                                   .history = 1,
                                   .discount = 3,
                                   .pastClassSteps = -3,
                                   .claims = 1};
        // The plain amount is 291,49*1,39*1,1*1,2*2 = 1069,65; times 2,45 and 0,85 it comes to
        // 2227,55. K2*K3*K4 is 1,1, between 0,695 and 4,17, so no bound mixes with these two
        // factors.
        QTest::newRow("bonus-malus M and the 15 % discount on the amount due")
            << ',' << everyFactor << QStringList{"1,39", "1", "1,1", "1", "1,2", "2", "1"} << "1069,65"
            << "2227,55"
            << ""
            << "Сума" << 16;
    }

    void showsThePaymentOfAContract()
    {
        QFETCH(char, separator);
        QFETCH(Contract, contract);
        QFETCH(QStringList, coefficients);
        QFETCH(QString, suma);
        QFETCH(QString, sumaBig);
        QFETCH(QString, warning);
        QFETCH(QString, heading);
        QFETCH(int, headingTop);

        test::Calculator calc({2026, 3, 1}, separator);
        const std::string failure = Enter(calc, contract);
        // Enter reports a failure as text, empty on success. QVERIFY2 leaves the slot on failure,
        // so the amounts are not compared for a contract that was not fully entered.
        QVERIFY2(failure.empty(), failure.c_str());
        QVERIFY(calc.takeBoxes().empty());

        // The base is the same in all rows, so the amounts differ only through the coefficients
        // and what is applied after them.
        QCOMPARE(Shown(calc, "BaseL"), QString(separator == ',' ? "291,49" : "291.49"));
        QCOMPARE(CoefficientLabels(calc), coefficients);
        QCOMPARE(Shown(calc, "SumaL"), suma);
        QCOMPARE(Shown(calc, "SumaBigL"), sumaBig);
        QCOMPARE(calc.form().LK234->Visible(), !warning.isEmpty());
        // The warning's text is compared only while the label is visible; nothing is asserted
        // about what it holds when hidden.
        if (!warning.isEmpty())
            QCOMPARE(Shown(calc, "LK234"), warning);
        QCOMPARE(Shown(calc, "OldSumL"), heading);
        QCOMPARE(calc.form().OldSumL->Top(), headingTop);
    }

    void discountUnderAShortTerm()
    {
        test::Calculator calc;
        // B2, zone 2, natural person, 3-10 years, one person, 5-9 contracts
        const Contract c{
            .category = 3, .zone = 1, .insured = 1, .experience = 2, .persons = 0, .history = 0, .discount = 1};
        QVERIFY(Enter(calc, c).empty());

        // Fixture: the discount row is offered under 12 months only, so K7 = 0,6 is written directly.
        calc.form().EK7->SetText("0,6");
        // The click comes after the field is written, since the recomputation it starts has to
        // read the new K7.
        steps::Run(calc, "click ManyDogB1");

        QVERIFY(calc.takeBoxes().empty());
        QCOMPARE(CoefficientLabels(calc), (QStringList{"0,94", "1,2", "1", "1", "1", "1", "0,6"}));
        QCOMPARE(Shown(calc, "SumaL"), QString("197,28"));
        // The plain amount is 291,49*0,94*1,2*0,6 = 197,28, and the 5 % discount for 5-9 contracts
        // brings it to 187,42.
        QCOMPARE(Shown(calc, "SumaBigL"), QString("187,42"));
        QVERIFY(!calc.form().LK234->Visible());
        QCOMPARE(Shown(calc, "OldSumL"), QString("Сума"));
        QCOMPARE(calc.form().OldSumL->Top(), 16);
    }

    // A list whose text matches no item gives a factor of 0: both amounts are
    // 0,00, and the bound is tested only while K1 to K4 are all non-zero.
    void aFactorOfZero_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("label");
        // Tells whether LK234 is still visible once the factor is 0, and with it whether the
        // two-line heading stays.
        QTest::addColumn<bool>("boundStays");
        QTest::newRow("K1 of 0 lifts the bound") << "K1_CB"
                                                 << "K1L" << false;
        QTest::newRow("no zone: K2 of 0 lifts the bound") << "K2_CB"
                                                          << "K2L" << false;
        QTest::newRow("K3 of 0 lifts the bound") << "K3_CB"
                                                 << "K3L" << false;
        QTest::newRow("K4 of 0 lifts the bound") << "K4_CB"
                                                 << "K4L" << false;
        // K5 is not part of the bound: K2*K3*K4 is still 1,98 against 0,81, so the warning stays
        // although K5 makes both amounts 0,00.
        QTest::newRow("K5 of 0 keeps the bound") << "K5_CB"
                                                 << "K5L" << true;
    }

    void aFactorOfZero()
    {
        QFETCH(QString, list);
        QFETCH(QString, label);
        QFETCH(bool, boundStays);

        test::Calculator calc;
        QVERIFY(Enter(calc, MotorcycleOfAFirm()).empty());
        // The warning has to be there at the start, or its absence at the end would not show that
        // the zero lifted it.
        QVERIFY(calc.form().LK234->Visible());

        steps::Run(calc, "type " + list + " \"x\"");

        QVERIFY(calc.takeBoxes().empty());
        // The array made by toLatin1 lives until the end of the full expression, long enough for
        // Shown to read through the pointer.
        QCOMPARE(Shown(calc, label.toLatin1().constData()), QString("0"));
        QCOMPARE(Shown(calc, "SumaL"), QString("0,00"));
        QCOMPARE(Shown(calc, "SumaBigL"), QString("0,00"));
        QCOMPARE(calc.form().LK234->Visible(), boundStays);
        if (boundStays) {
            QCOMPARE(Shown(calc, "LK234"), QString("K2*K3*K4 > K1*3= 0,81"));
            QCOMPARE(Shown(calc, "OldSumL"), QString("Стара\nціна"));
            QCOMPARE(calc.form().OldSumL->Top(), 4);
        } else {
            QCOMPARE(Shown(calc, "OldSumL"), QString("Сума"));
            QCOMPARE(calc.form().OldSumL->Top(), 16);
        }
    }

    // A K3 of -1 marks a choice that does not exist for the contract type. The field takes the -1,
    // but the computation refuses it and leaves the result strip with the figures of the last
    // valid contract.
    void aK3OfMinusOneStopsTheComputation()
    {
        test::Calculator calc;
        // Type II, box D, natural person, over 10 years: the lower bound shows.
        const Contract c{.type = 1, .category = 3, .zone = 0, .insured = 1, .experience = 3, .history = 0};
        QVERIFY(Enter(calc, c).empty());
        QVERIFY(calc.form().LK234->Visible());
        const QStringList before = ResultLabels(calc);

        steps::Run(calc, "pick K3_CB 0");

        TForm1 &f = calc.form();
        QCOMPARE(f.EK3->Text(), std::string("-1"));
        QVERIFY(f.EK3->FontColor() == tk::clRed);
        std::vector<tk::BoxRequest> boxes = calc.takeBoxes();
        // Two boxes in a fixed order: the choice in the K3 list reports first, then the
        // computation it starts finds the -1.
        QCOMPARE(boxes.size(), std::size_t(2));
        QCOMPARE(boxes[0].title, std::string("Помилка вибору К3"));
        QCOMPARE(boxes[0].text,
                 std::string("Для вибраного Типу договора коефіцієнт К3 існує тільки для фізичних осіб"));
        QCOMPARE(boxes[1].title, std::string("Помилка вибору коефіцієнтів"));
        QCOMPARE(boxes[1].text, std::string("Один з коефіцієнтів вибрано невірно (він дорівнює -1)"));
        // The strip holds the coefficient labels too, so K3L still shows the earlier K3 while EK3
        // already reads -1.
        QCOMPARE(ResultLabels(calc), before);

        // Any later recomputation is refused the same way while K3 stays -1.
        steps::Run(calc, "pick K4_CB 2");
        QCOMPARE(f.EK4->Text(), std::string("1"));
        // Only the computation complains now, because the K3 list was not touched. The count also
        // relies on takeBoxes having emptied the queue above.
        boxes = calc.takeBoxes();
        QCOMPARE(boxes.size(), std::size_t(1));
        QCOMPARE(boxes[0].title, std::string("Помилка вибору коефіцієнтів"));
        QCOMPARE(ResultLabels(calc), before);
    }

    // A row a line, its columns side by side.
    // clang-format off
    void aFieldThatIsNotANumber_data()
    {
        QTest::addColumn<char>("separator");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        // The action has to restore what the contract had, or sumaBigAfter must allow for the
        // change. The three picks choose the items already entered, so the amount returns to that
        // of PrivateCarInKyiv.
        QTest::addColumn<QString>("rewrite");  // a later action that writes the field anew
        QTest::addColumn<QString>("sumaBigAfter");

        QTest::newRow("letters in EK4") << ',' << "EK4" << "abc" << "pick K4_CB 3" << "279,39";
        QTest::newRow("the other separator in EK2") << ',' << "EK2" << "1.5" << "pick K2_CB 0" << "279,39";
        QTest::newRow("full stop: an opening text with a comma in EK6") << '.' << "EK6" << "1,0" << "pick K6_CB 0" << "279.39";
        // The arrow moves to the next class instead of restoring the old one, so the amount
        // changes: 279,393*0,95 = 265,42.
        QTest::newRow("full stop: a comma in BMKoef") << '.' << "BMKoef" << "1,00" << "arrow KlassUD next" << "265.42";
    }
    // clang-format on

    void aFieldThatIsNotANumber()
    {
        QFETCH(char, separator);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, rewrite);
        QFETCH(QString, sumaBigAfter);

        test::Calculator calc({2026, 3, 1}, separator);
        QVERIFY(Enter(calc, PrivateCarInKyiv()).empty());
        const QStringList before = ResultLabels(calc);

        // Fixture: the program writes its fields itself, so the text is put there directly.
        FieldOf(calc, field).SetText(text.toStdString());
        steps::Run(calc, "click ManyDogB0");

        std::vector<tk::BoxRequest> boxes = calc.takeBoxes();
        // One box of the Exception kind, quoting the offending text, shows that the reading of the
        // field failed. The unchanged strip shows that no label was written before the failure.
        QCOMPARE(boxes.size(), std::size_t(1));
        QVERIFY(boxes[0].kind == tk::BoxKind::Exception);
        QVERIFY2(QString::fromStdString(boxes[0].text).contains(text), boxes[0].text.c_str());
        QCOMPARE(ResultLabels(calc), before);

        // Once the field holds a number again the computation runs normally, so a refusal leaves
        // nothing behind that blocks later ones.
        steps::Run(calc, rewrite);
        QVERIFY(calc.takeBoxes().empty());
        QCOMPARE(Shown(calc, "SumaBigL"), sumaBigAfter);
    }

    // All eight fields are read before any is tested for -1.
    void aFieldThatIsNotANumberIsFoundBeforeAMinusOne()
    {
        test::Calculator calc;
        // Type II with a legal entity: K3 is -1.
        const Contract c{.type = 1, .zone = 0, .insured = 0};
        QVERIFY(Enter(calc, c).empty());
        QCOMPARE(calc.form().EK3->Text(), std::string("-1"));
        // Entering this contract raises boxes of its own because of the -1. They are dropped here
        // so that the count below covers the click alone.
        calc.takeBoxes();

        // Fixture: the text is put into the field directly; a category box click recomputes.
        calc.form().BMKoef->SetText("q9");
        steps::Run(calc, "click K1A");

        const std::vector<tk::BoxRequest> boxes = calc.takeBoxes();
        // With both a -1 and an unreadable text present, only the exception appears. Testing each
        // field for -1 as it is read would report K3 first.
        QCOMPARE(boxes.size(), std::size_t(1));
        QVERIFY(boxes[0].kind == tk::BoxKind::Exception);
        QVERIFY(QString::fromStdString(boxes[0].text).contains("q9"));
    }
};

// Supplies main() for the test class. The moc file has to be included at the end because a
// Q_OBJECT class defined in a source file needs its generated code compiled after the definition.
QTEST_MAIN(PaymentTest)
#include "payment_test.moc"
