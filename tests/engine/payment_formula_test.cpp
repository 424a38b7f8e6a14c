// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The payment formula without the window: the worked examples of the tariff,
// then every value the tariff gives each coefficient against the payment the
// tests work out themselves.
#include <cstdio>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "check/check.h"
#include "expected_payment.h"
#include "kernel/money.h"
#include "kernel/payment_kernel.h"
#include "number_text/general_number.h"
#include "tariff/tariff_in_hundredths.h"

namespace {

using engine::Discount;

constexpr double BasePayment = 291.49;

struct Example {
    const char *name;
    engine::PaymentInput in;
    double beforeDiscounts, afterDiscounts;
    const char *warning;  // "": no bound applies
};

// K1 … K7, and the bonus-malus coefficient 1, unless a row says otherwise.
constexpr engine::PaymentInput Contract(double K1, double K2, double K3, double K4, double K5, double K6, double K7)
{
    return {.base = BasePayment, .K1 = K1, .K2 = K2, .K3 = K3, .K4 = K4, .K5 = K5, .K6 = K6, .K7 = K7};
}

constexpr engine::PaymentInput With(engine::PaymentInput in, bool benefit, Discount discount, double BM = 1)
{
    in.benefit = benefit;
    in.discount = discount;
    in.BM = BM;
    return in;
}

const Example examples[] = {
    {"no bound: both amounts equal", Contract(0.71, 1.5, 1, 0.9, 1, 1, 1), 279.39, 279.39, ""},
    {"the benefit halves the amount due only", With(Contract(0.71, 1.5, 1, 0.9, 1, 1, 1), true, Discount::None), 279.39,
     139.70, ""},
    {"upper bound: K2*K3*K4 replaced by K1*3", Contract(0.27, 1.5, 1.1, 1.2, 1, 1, 1), 155.83, 63.75,
     "K2*K3*K4 > K1*3= 0,81"},
    {"lower bound: K2*K3*K4 replaced by K1/2", Contract(3.58, 0.5, 1, 0.9, 1, 1, 1), 469.59, 1867.93,
     "K2*K3*K4 < K1/2= 1,79"},
    {"5 % discount under a short term", With(Contract(0.94, 1.2, 1, 1, 1, 1, 0.6), false, Discount::FivePercent),
     197.28, 187.42, ""},
    {"bonus-malus M and the 15 % discount",
     With(Contract(1.39, 1, 1.1, 1, 1.2, 2, 1), false, Discount::FifteenPercent, 2.45), 1069.65, 2227.55, ""},
    // Products that meet a bound exactly are within it.
    {"K2*K3*K4 = K1*3 exactly: no bound", Contract(0.27, 0.81, 1, 1, 1, 1, 1), 63.75, 63.75, ""},
    {"K2*K3*K4 a step above K1*3: upper bound", Contract(0.27, 0.82, 1, 1, 1, 1, 1), 64.54, 63.75,
     "K2*K3*K4 > K1*3= 0,81"},
    {"K2*K3*K4 = K1/2 exactly: no bound", Contract(1.68, 0.84, 1, 1, 1, 1, 1), 411.35, 411.35, ""},
    {"K2*K3*K4 a step below K1/2: lower bound", Contract(1.68, 0.83, 1, 1, 1, 1, 1), 406.45, 411.35,
     "K2*K3*K4 < K1/2= 0,84"},
    {"no zone: K2 of 0 gives 0 and no bound", Contract(0.27, 0, 1.1, 1.2, 1, 1, 1), 0, 0, ""},
    {"K1 of 0 gives 0 and no bound", Contract(0, 1.5, 1.1, 1.2, 1, 1, 1), 0, 0, ""},
    {"K5 of 0 gives 0 and keeps the bound", Contract(0.27, 1.5, 1.1, 1.2, 0, 1, 1), 0, 0, "K2*K3*K4 > K1*3= 0,81"},
};

// The warning as the window writes it, from what the formula reports.
std::string WarningOf(const engine::Payment &p, char separator)
{
    std::string text;
    if (p.lower.applied)
        text = "K2*K3*K4 < K1/2= " + number_text::GeneralText(engine::Round(1000, p.lower.value), separator);
    if (p.upper.applied)
        text = "K2*K3*K4 > K1*3= " + number_text::GeneralText(engine::Round(1000, p.upper.value), separator);
    return text;
}

// The values a coefficient takes under a type: each end of each range and
// the value halfway, in hundredths; -1, which the window refuses, left out.
template <std::size_t N>
std::vector<int> ValuesOf(const tariff_copy::Range (&ranges)[N], bool withLimits = false)
{
    std::set<int> values;
    for (const tariff_copy::Range &r : ranges)
        if (r.min != -100)
            values.insert({r.min, (r.min + r.max) / 2, r.max});
    if (withLimits) {
        values.insert(std::begin(tariff_copy::K2Limit50), std::end(tariff_copy::K2Limit50));
        values.insert(std::begin(tariff_copy::K2Limit75), std::end(tariff_copy::K2Limit75));
    }
    return {values.begin(), values.end()};
}

std::string Hundredths(const expected::Factors &f)
{
    std::string text;
    for (int k : f.k)
        text += ' ' + std::to_string(k);
    return text + ", bonus-malus " + std::to_string(f.bonusMalus) + (f.benefit ? ", benefit" : "") + ", discount " +
           std::to_string(f.discount);
}

}  // namespace

TEST(TheWorkedExamples)
{
    for (const Example &e : examples) {
        const engine::Payment p = engine::ComputePayment(e.in);
        const std::string row = std::string(e.name) + ": ";
        // The very doubles are compared: a kopeck must not be off by its last bit.
        CHECK_EQ(row + check::Show(p.beforeDiscounts) + " and " + check::Show(p.afterDiscounts),
                 row + check::Show(e.beforeDiscounts) + " and " + check::Show(e.afterDiscounts));
        CHECK_EQ(row + (p.BoundApplied() ? "a bound applies" : "no bound"),
                 row + (*e.warning != 0 ? "a bound applies" : "no bound"));
        CHECK_EQ(row + WarningOf(p, ','), row + e.warning);
    }
}

// The formula against the tests' own working for every combination of the
// values a type gives K1 … K7; the bonus-malus coefficient, the benefit and
// the discount vary with the combination, so that each meets many others.
TEST(EveryValueOfTheTariff)
{
    using namespace tariff_copy;
    for (int type = 0; type < 3; ++type) {
        std::vector<int> k1(std::begin(K1[type]), std::end(K1[type]));
        if (type == 1) {
            k1.assign(std::begin(K1Box), std::end(K1Box));
            k1.push_back(K1NoBox);
        }
        const std::vector<int> values[7] = {k1,
                                            ValuesOf(K2[type], true),
                                            ValuesOf(K3[type]),
                                            ValuesOf(K4[type]),
                                            ValuesOf(K5[type]),
                                            {std::begin(K6), std::end(K6)},
                                            {std::begin(K7), std::end(K7)}};
        std::size_t at[7] = {};
        for (int row = 0;; ++row) {
            expected::Factors f;
            for (int i = 0; i < 7; ++i)
                f.k[i] = values[i][at[i]];
            f.bonusMalus = BonusMalus[row % 15];
            f.benefit = row % 7 == 0;
            f.discount = row % 4;
            const expected::Payment want = expected::PaymentFor(f, ',');

            const engine::Payment got = engine::ComputePayment({
                .base = tariff_copy::Base / 100.0,
                .K1 = f.k[0] / 100.0,
                .K2 = f.k[1] / 100.0,
                .K3 = f.k[2] / 100.0,
                .K4 = f.k[3] / 100.0,
                .K5 = f.k[4] / 100.0,
                .K6 = f.k[5] / 100.0,
                .K7 = f.k[6] / 100.0,
                .BM = f.bonusMalus / 100.0,
                .benefit = f.benefit,
                .discount = static_cast<Discount>(f.discount),
            });
            const std::string suma = engine::DoubleToStr(got.beforeDiscounts, ',');
            const std::string sumaBig = engine::DoubleToStr(got.afterDiscounts, ',');
            const std::string warning = WarningOf(got, ',');
            const std::string combination = "K1…K7" + Hundredths(f) + ": ";
            CHECK_EQ(combination + suma + " and " + sumaBig + " \"" + warning + '"',
                     combination + want.suma + " and " + want.sumaBig + " \"" + want.warningText + '"');

            // The next combination, K1 turning fastest.
            int i = 0;
            while (i < 7 && ++at[i] == values[i].size())
                at[i++] = 0;
            if (i == 7)
                break;
        }
    }
}
