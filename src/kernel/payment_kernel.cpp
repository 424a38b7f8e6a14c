// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The payment formula. Letters as in the tariff's formula: S the payment
// before discounts and SR it rounded; P the product K2*K3*K4 as it enters the
// amount due, Q the same product kept extended for the bound tests; h the
// benefit factor; V the amount due before rounding and F after it.
#include "kernel/payment_kernel.h"

#include "kernel/extended_precision.h"
#include "kernel/money.h"

namespace engine {

namespace {

// The discount factors, each the double nearest to its value.
double DiscountFactor(Discount discount)
{
    switch (discount) {
    case Discount::FivePercent: return 0.95;
    case Discount::TenPercent: return 0.9;
    case Discount::FifteenPercent: return 0.85;
    case Discount::None: break;
    }
    return 1;
}

}  // namespace

Payment ComputePayment(const PaymentInput &in)
{
    const ExtendedPrecision fullPrecision;
    const double K1 = in.K1, K2 = in.K2, K3 = in.K3, K4 = in.K4, K5 = in.K5, K6 = in.K6, K7 = in.K7;
    Payment out;

    const double h = in.benefit ? 0.5 : 1;

    const double S = static_cast<double>(Extended(in.base) * K1 * K2 * K3 * K4 * K5 * K6 * K7);
    out.beforeDiscounts = Round(100, S);

    double P = static_cast<double>(Extended(K2) * K3 * K4);

    // The tariff bounds K2*K3*K4 by half of K1 below and three times K1 above.
    // Q is formed anew from the three coefficients for each test, never from P.
    struct BoundTest {
        Bound &bound;
        double factor;
        bool below;
    };
    for (const BoundTest &test : {BoundTest{out.lower, 0.5, true}, BoundTest{out.upper, 3, false}}) {
        const Extended Q = Extended(K2) * K3 * K4;
        const Extended limit = Extended(K1) * test.factor;
        const bool broken = test.below ? Q < limit : Q > limit;
        if (broken && Q != 0 && K1 != 0) {
            P = static_cast<double>(limit);
            test.bound = {true, P};
        }
    }

    double V = static_cast<double>(Extended(in.base) * K1 * P * K5 * K6 * K7 * h * in.BM);
    if (in.discount != Discount::None)
        V = static_cast<double>(Extended(DiscountFactor(in.discount)) * V);
    out.afterDiscounts = Round(100, V);
    return out;
}

}  // namespace engine
