// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The payment formula, free of any window: the coefficients, the benefit, the
// bonus-malus coefficient and the multi-contract discount give the payment
// before discounts and the amount due, both rounded to kopecks.
#pragma once

namespace engine {

// The multi-contract discount, one per discount button ManyDogB0 … ManyDogB3.
enum class Discount { None, FivePercent, TenPercent, FifteenPercent };

struct PaymentInput {
    double base = 0;  // the base payment, Base
    // K1 … K7 as read from their fields: category, zone, insured, experience,
    // persons named, history of fraud or recourse, term.
    double K1 = 0, K2 = 0, K3 = 0, K4 = 0, K5 = 0, K6 = 0, K7 = 0;
    double BM = 1;         // the bonus-malus coefficient
    bool benefit = false;  // the 50 % benefit granted
    Discount discount = Discount::None;
};

// One end of the tariff's bound on K2*K3*K4: K1/2 below, K1*3 above.
struct Bound {
    bool applied = false;
    double value = 0;  // K1*0.5 or K1*3, as it replaced K2*K3*K4
};

struct Payment {
    double beforeDiscounts = 0;  // base times K1 … K7, rounded to kopecks
    double afterDiscounts = 0;   // the amount due, rounded to kopecks
    // For K1 > 0 at most one applies; for K1 < 0 both can, the upper last.
    Bound lower, upper;
    bool BoundApplied() const { return lower.applied || upper.applied; }
};

// Every product is formed in the 80-bit extended format and made a double
// only at the points the formula names, so the last bit of each amount is
// fixed before it is rounded; the x87 precision is raised for the call.
Payment ComputePayment(const PaymentInput &in);

}  // namespace engine
