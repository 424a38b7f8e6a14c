// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The rounding and the payment formula, written once over the extended type X
// (Extended in the program). Every value formed on the way is shown to `step`:
// the program passes one that looks at none, and the tests compare the x87
// unit with SoftExtended value by value.
#pragma once

#include <cmath>
#include <initializer_list>

#include "kernel/payment_kernel.h"

namespace engine::steps {

struct Unobserved {
    template <class T>
    void operator()(const T &) const
    {
    }
};

// product times each factor, left to right, each product in X.
template <class X, class Step>
X Product(X product, std::initializer_list<double> factors, Step &step)
{
    for (const double factor : factors) {
        product = product * factor;
        step(product);
    }
    return product;
}

template <class X, class Step>
double Round(int n, double x, Step &step)
{
    const X units = X(n) * x;
    const X tenths = units * 10;
    step(units);
    step(tenths);
    const double A = std::floor(static_cast<double>(tenths));
    double B = std::floor(static_cast<double>(units));
    const X firstDecimal = X(A) - X(B) * 10;
    const double D = static_cast<double>(firstDecimal);
    step(A);
    step(B);
    step(firstDecimal);
    step(D);
    if (D >= 5) {
        const X up = X(B) + 1;
        B = static_cast<double>(up);
        step(up);
        step(B);
    }
    const X quotient = X(B) / n;
    const double rounded = static_cast<double>(quotient);
    step(quotient);
    step(rounded);
    return rounded;
}

// The discount factors, each the double nearest to its value.
inline double DiscountFactor(Discount discount)
{
    switch (discount) {
    case Discount::FivePercent: return 0.95;
    case Discount::TenPercent: return 0.9;
    case Discount::FifteenPercent: return 0.85;
    case Discount::None: break;
    }
    return 1;
}

// Letters as in the tariff's formula: S the payment before discounts and SR
// it rounded; P the product K2*K3*K4 as it enters the amount due, Q the same
// product kept extended for the bound tests; h the benefit factor; V the
// amount due before rounding and F after it. The formula is cut where a step
// needs only some of the inputs, so that a test can form every payment of the
// tariff from shared steps.

// SR: base times K1 … K7, rounded to kopecks.
template <class X, class Step>
double BeforeDiscounts(const PaymentInput &in, Step &step)
{
    const double S = static_cast<double>(Product<X>(in.base, {in.K1, in.K2, in.K3, in.K4, in.K5, in.K6, in.K7}, step));
    step(S);
    return Round<X>(100, S, step);
}

// P: K2*K3*K4, or the bound that replaces it, noted in out.
template <class X, class Step>
double BoundedProduct(const PaymentInput &in, Payment &out, Step &step)
{
    const double K1 = in.K1, K2 = in.K2, K3 = in.K3, K4 = in.K4;
    double P = static_cast<double>(Product<X>(K2, {K3, K4}, step));
    step(P);

    // The tariff bounds K2*K3*K4 by half of K1 below and three times K1 above.
    // Q is formed anew from the three coefficients for each test, never from P.
    struct BoundTest {
        Bound &bound;
        double factor;
        bool below;
    };
    for (const BoundTest &test : {BoundTest{out.lower, 0.5, true}, BoundTest{out.upper, 3, false}}) {
        const X Q = Product<X>(K2, {K3, K4}, step);
        const X limit = X(K1) * test.factor;
        step(limit);
        const bool broken = test.below ? Q < limit : Q > limit;
        const bool zero = Q == 0;
        step(broken);
        step(zero);
        if (broken && !zero && K1 != 0) {
            P = static_cast<double>(limit);
            step(P);
            test.bound = {true, P};
        }
    }
    return P;
}

// V, the first of its factors: base times K1, P, K5, K6 and K7.
template <class X, class Step>
X BoundedTariff(const PaymentInput &in, double P, Step &step)
{
    return Product<X>(in.base, {in.K1, P, in.K5, in.K6, in.K7}, step);
}

// V, the rest: times h and BM, made a double.
template <class X, class Step>
double WithBenefitAndBonusMalus(const X &tariff, const PaymentInput &in, Step &step)
{
    const double h = in.benefit ? 0.5 : 1;
    const double V = static_cast<double>(Product<X>(tariff, {h, in.BM}, step));
    step(V);
    return V;
}

// F: V after the discount, rounded to kopecks.
template <class X, class Step>
double AmountDue(double V, Discount discount, Step &step)
{
    if (discount != Discount::None) {
        const X discounted = X(DiscountFactor(discount)) * V;
        step(discounted);
        V = static_cast<double>(discounted);
        step(V);
    }
    return Round<X>(100, V, step);
}

template <class X, class Step>
Payment ComputePayment(const PaymentInput &in, Step &step)
{
    Payment out;
    out.beforeDiscounts = BeforeDiscounts<X>(in, step);
    const double P = BoundedProduct<X>(in, out, step);
    const double V = WithBenefitAndBonusMalus<X>(BoundedTariff<X>(in, P, step), in, step);
    out.afterDiscounts = AmountDue<X>(V, in.discount, step);
    return out;
}

}  // namespace engine::steps
