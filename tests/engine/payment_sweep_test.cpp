// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The payment across the tariff: contracts entered with real input events,
// each compared with the amounts the tests work out from the tariff values.
#include <algorithm>
#include <string>

#include <QTest>

#include "contract_entry.h"
#include "support/steps.h"
#include "tariff/tariff_in_hundredths.h"

namespace {

// What the window shows after the contract, against the expected payment.
void CheckPayment(const test::Calculator &calc, const expected::Factors &factors)
{
    const expected::Payment want = expected::PaymentFor(factors, ',');
    const TForm1 &f = calc.form();
    for (int i = 0; i < 7; ++i) {
        const std::string label = "K" + std::to_string(i + 1) + "L";
        QCOMPARE(calc.text(label), expected::CoefficientText(factors.k[i], ','));
    }
    QCOMPARE(calc.text("SumaL"), want.suma);
    QCOMPARE(calc.text("SumaBigL"), want.sumaBig);
    QCOMPARE(f.LK234->Visible(), want.warning);
    if (want.warning)
        QCOMPARE(calc.text("LK234"), want.warningText);
    QCOMPARE(calc.text("OldSumL"), want.heading);
    QCOMPARE(f.OldSumL->Top(), want.headingTop);
}

// Minimum, maximum, or some steps of the arrow, varied from row to row.
InRange Vary(const tariff_copy::Range &range, int pattern, int row)
{
    const int length = range.max - range.min;
    if (length == 0 || pattern == 0)
        return {};
    if (pattern == 1 || length == 1)
        return {InRange::ToMax};
    return {1 + row % std::min(length - 1, 9)};
}

struct PanelSetting {
    int pastClassSteps, claims;
};
// Arrows on the past class (2 at the opening) and the claims paid: classes 3, 2, M, M, 13 and 9.
const PanelSetting Panel[6] = {{1, 0}, {0, 0}, {-3, 0}, {-3, 2}, {11, 0}, {7, 3}};

void EnterAndCheck(const Contract &contract)
{
    test::Calculator calc;
    const std::string failure = Enter(calc, contract);
    QVERIFY2(failure.empty(), failure.c_str());
    QVERIFY(calc.takeBoxes().empty());
    CheckPayment(calc, FactorsOf(contract));
}

void AddRow(const Contract &c)
{
    QTest::newRow(Describe(c).c_str()) << c;
}

}  // namespace

class PaymentSweepTest : public QObject {
    Q_OBJECT

private slots:
    // Every item of every list, under each contract type and with each limit;
    // under 25 500 also every term. The other choices vary with the row, so
    // that each list item meets several of the others.
    void everyChoiceUnderEveryTypeAndLimit_data()
    {
        using namespace tariff_copy;
        QTest::addColumn<Contract>("contract");
        for (int type = 0; type < 3; ++type) {
            for (int limit = 0; limit < 3; ++limit) {
                const int rows = limit == 0 ? 13 : 12;
                for (int r = 0; r < rows; ++r) {
                    Contract c{
                        .type = type,
                        .category = type == 1 ? r % 7 - 1 : r % 12,
                        .zone = r % 5,
                        // A legal entity under type II has no K3: its refusal is a test of its own.
                        .insured = type == 1 ? 1 : (r / 3) % 2,
                        .experience = r % 4,
                        .persons = type == 2 ? r % 3 : -1,
                        .history = (r / 2) % 2,
                        .term = limit == 0 ? r : 12,
                        .limit = limit,
                    };
                    if (limit == 0)
                        c.k2 = Vary(K2[type][c.zone], r % 3, r);
                    c.k3 = Vary(K3[type][c.insured], (r + 1) % 3, r);
                    c.k4 = Vary(K4[type][c.experience], (r + 2) % 3, r);
                    if (type == 2)
                        c.k5 = Vary(K5[type][c.persons], (r + 1) % 3, r);
                    c.benefit = type == 2 && limit == 0 && c.category <= 4 && c.insured == 1 && c.persons == 0;
                    if (type != 1 && c.term == 12 && !c.benefit)
                        c.discount = (r / 3 + limit + 1) % 4;
                    if (c.term >= 7) {
                        c.pastClassSteps = Panel[(r + type) % 6].pastClassSteps;
                        c.claims = Panel[(r + type) % 6].claims;
                    }
                    AddRow(c);
                }
            }
        }
    }

    void everyChoiceUnderEveryTypeAndLimit()
    {
        QFETCH(Contract, contract);
        EnterAndCheck(contract);
    }

    // Each bound under each type, neither bound, products that meet a bound
    // exactly, and amounts that fall exactly on half a kopeck.
    void boundsAndHalfKopecks_data()
    {
        QTest::addColumn<Contract>("contract");
        auto make = [](int type, int category, int zone, int limit, int insured, int experience) {
            return Contract{.type = type,
                            .category = category,
                            .zone = zone,
                            .insured = insured,
                            .experience = experience,
                            .persons = type == 2 ? 0 : -1,
                            .history = 0,
                            .limit = limit};
        };
        const InRange top{InRange::ToMax};

        QTest::newRow("lower bound, type I: D2, zone 5") << make(0, 9, 4, 0, 1, 0);
        QTest::newRow("lower bound, type II: box D, over 10 years") << make(1, 3, 0, 0, 1, 3);
        QTest::newRow("lower bound, type III: D1, 50 000, zone 5") << make(2, 8, 4, 1, 1, 2);
        QTest::newRow("upper bound, type II: box F, 75 000, zone 1") << make(1, 5, 0, 2, 1, 1);

        Contract c = make(0, 11, 0, 0, 0, 0);
        c.k2 = c.k3 = c.k4 = top;
        QTest::newRow("upper bound, type I: F at the top of every range") << c;
        c = make(2, 1, 0, 0, 0, 0);
        c.k2 = c.k3 = c.k4 = top;
        QTest::newRow("upper bound, type III: A2 at the top of every range") << c;
        c = make(2, 5, 0, 0, 0, 0);
        c.k2 = c.k3 = c.k4 = top;
        QTest::newRow("neither bound: B4 at the top of every range") << c;
        QTest::newRow("neither bound: F with the lowest K2*K3*K4") << make(2, 11, 4, 0, 1, 3);

        // 0,7 * 1 * 1,2 is 0,84, K1/2 to the last decimal, yet below it in
        // the extended format; likewise 0,95 * 1,2 * 1,5 against 0,57 * 3.
        QTest::newRow("K2*K3*K4 = K1/2 in decimals, below in extended, type III: C1") << make(2, 6, 4, 2, 1, 0);
        QTest::newRow("K2*K3*K4 = K1/2 in decimals, below in extended, type I: C1") << make(0, 6, 4, 2, 1, 0);
        c = make(2, 10, 3, 1, 0, 0);
        c.k3 = c.k4 = top;
        QTest::newRow("K2*K3*K4 = K1*3 in decimals, above in extended: E") << c;

        c = make(2, 11, 3, 0, 1, 2);
        c.k2 = {1};
        QTest::newRow("K2*K3*K4 = K1*3 exactly: no bound") << c;
        c.k2 = {2};
        QTest::newRow("K2*K3*K4 a step above K1*3: upper bound") << c;
        c = make(2, 6, 3, 0, 1, 2);
        c.k2 = {4};
        QTest::newRow("K2*K3*K4 = K1/2 exactly: no bound") << c;
        c.k2 = {3};
        QTest::newRow("K2*K3*K4 a step below K1/2: lower bound") << c;

        // Type II before a box is ticked has K1 = 1, so products of 4,5 and
        // 1,5 put the amount on half a kopeck; 1311,705 is stored below it.
        c = make(1, -1, 0, 0, 1, 0);
        c.k3 = top;
        c.k4 = {5};
        c.history = 1;
        QTest::newRow("1311,705 exactly, stored below the half: up") << c;
        c = make(1, -1, 3, 2, 1, 0);
        c.k3 = top;
        c.k4 = {5};
        QTest::newRow("437,235 exactly: up") << c;
        c.history = 1;
        c.pastClassSteps = 11;  // class 13: 0,5
        QTest::newRow("437,235 exactly after the bonus-malus coefficient: up") << c;
    }

    void boundsAndHalfKopecks()
    {
        QFETCH(Contract, contract);
        EnterAndCheck(contract);
    }

    // The payment follows K2 as its arrows step it through the range and back,
    // across the upper bound of K1 = 0,27.
    void followsK2StepByStep()
    {
        // F, zone 4 (0,8 … 1), natural person, 3-10 years, one person
        const Contract c{.category = 11, .zone = 3, .insured = 1, .experience = 2, .persons = 0, .history = 0};
        test::Calculator calc;
        QVERIFY(Enter(calc, c).empty());
        expected::Factors factors = FactorsOf(c);
        const tariff_copy::Range range = tariff_copy::K2[2][3];

        auto check = [&](int k2) {
            factors.k[1] = k2;
            QCOMPARE(calc.text("EK2"), expected::CoefficientText(k2, ','));
            CheckPayment(calc, factors);
        };
        check(range.min);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!calc.form().LK234->Visible());
        for (int k2 = range.min + 1; k2 <= range.max; ++k2) {
            steps::Run(calc, "arrow UpDownK2 next");
            check(k2);
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(calc.form().LK234->Visible());
        steps::Run(calc, "arrow UpDownK2 next");  // refused at the maximum
        check(range.max);
        for (int k2 = range.max - 1; k2 >= range.min; --k2) {
            steps::Run(calc, "arrow UpDownK2 prev");
            check(k2);
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(calc.takeBoxes().empty());
    }
};

QTEST_MAIN(PaymentSweepTest)
#include "payment_sweep_test.moc"
