// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "expected_payment.h"

#include <cmath>
#include <cstdlib>

#include "kernel/extended_precision.h"
#include "tariff/tariff_in_hundredths.h"

namespace expected {

namespace {

// A whole number of 1/10^digits units as a decimal text with trailing zeros dropped.
std::string DecimalText(long long units, int digits, char separator)
{
    long long scale = 1;
    for (int i = 0; i < digits; ++i)
        scale *= 10;
    // The sign is written apart because integer division would lose it: -50 with two digits splits
    // into 0 and 50, giving "-0,5".
    std::string text = units < 0 ? "-" : "";
    const long long magnitude = std::llabs(units);
    text += std::to_string(magnitude / scale);
    std::string fraction = std::to_string(magnitude % scale);
    // Puts back the zeros the remainder lost: 105 hundredths leave 5, padded to "05" for "1,05".
    // digits must be at least 1, as even a remainder of 0 has one character.
    fraction.insert(0, digits - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty())
        text += separator + fraction;
    return text;
}

// An amount always shows two decimals and is never grouped in thousands.
std::string MoneyText(long long kopecks, char separator)
{
    std::string cents = std::to_string(kopecks % 100);
    cents.insert(0, 2 - cents.size(), '0');
    return std::to_string(kopecks / 100) + separator + cents;
}

double Decimal(int hundredths)
{
    return hundredths / 100.0;
}

}  // namespace

// Counts the whole units by floor, then adds one if the first digit above them is 5 or more. With
// n = 100, -0.125 floors to -13, the digit is 5, and the result is -12.
long long HalfUpUnits(int n, double x)
{
    // Narrowing to double before the floor decides close cases: 0.145 is stored slightly low, yet
    // its thousandfold becomes 145, so 14 units turn into 15.
    const double tenths = std::floor(static_cast<double>(Extended(n) * x * 10));
    const double units = std::floor(static_cast<double>(Extended(n) * x));
    const double firstDecimal = static_cast<double>(Extended(tenths) - Extended(units) * 10);
    return static_cast<long long>(units) + (firstDecimal >= 5 ? 1 : 0);
}

std::string CoefficientText(int hundredths, char separator)
{
    return DecimalText(hundredths, 2, separator);
}

Payment PaymentFor(const Factors &f, char separator)
{
    const double base = Decimal(tariff_copy::Base);
    double k[7];
    for (int i = 0; i < 7; ++i)
        k[i] = Decimal(f.k[i]);

    Extended product = base;
    for (double ki : k)
        product *= ki;
    const double before = static_cast<double>(product);

    Payment shown;
    const Extended k234 = Extended(k[1]) * k[2] * k[3];
    double bounded = static_cast<double>(k234);
    auto bound = [&](Extended limit, const char *text) {
        bounded = static_cast<double>(limit);
        shown.warning = true;
        // Half of a coefficient in hundredths can need a third decimal: K1 = 0,71 gives "0,355".
        shown.warningText = text + DecimalText(HalfUpUnits(1000, bounded), 3, separator);
        shown.heading = "Стара\nціна";
        shown.headingTop -= 12;
    };
    // Both tests use the unbounded product, so at most one bound applies. A zero K1 or product
    // skips them and leaves the payment 0 without a warning.
    if (k234 < Extended(k[0]) * 0.5 && k234 != 0 && k[0] != 0)
        bound(Extended(k[0]) * 0.5, "K2*K3*K4 < K1/2= ");
    if (k234 > Extended(k[0]) * 3 && k234 != 0 && k[0] != 0)
        bound(Extended(k[0]) * 3, "K2*K3*K4 > K1*3= ");

    const double half = f.benefit ? 0.5 : 1;
    // The bounded value stands in for K2*K3*K4 here, while the amount before discounts keeps the
    // raw product.
    double due =
        static_cast<double>(Extended(base) * k[0] * bounded * k[4] * k[5] * k[6] * half * Decimal(f.bonusMalus));
    const double discountFactor[4] = {1, 0.95, 0.9, 0.85};
    if (f.discount != 0)
        due = static_cast<double>(Extended(discountFactor[f.discount]) * due);

    shown.suma = MoneyText(HalfUpUnits(100, before), separator);
    shown.sumaBig = MoneyText(HalfUpUnits(100, due), separator);
    return shown;
}

}  // namespace expected
