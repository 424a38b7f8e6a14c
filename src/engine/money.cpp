// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The money routines: rounding to a fraction, and the text of an amount.
#include <cmath>

#include "engine/extended_precision.h"
#include "toolkit/number_text.h"
#include "window/Tarvik_u1.h"

namespace {
using Extended = long double;
}

// x rounded half-up to a multiple of 1/n. The first digit after the point
// decides; n * x is made a double before each floor, so a product that lies
// within half a double's spacing of a half becomes that half (2.675 -> 2.68).
double TForm1::Round(int n, double x)
{
    const ExtendedPrecision fullPrecision;
    const double A = std::floor(static_cast<double>(Extended(n) * x * 10));
    double B = std::floor(static_cast<double>(Extended(n) * x));
    const double D = static_cast<double>(Extended(A) - Extended(B) * 10);
    if (D >= 5)
        B = static_cast<double>(Extended(B) + 1);
    return static_cast<double>(Extended(B) / n);
}

// An amount with at least two decimals: 12 -> "12,00", 12.5 -> "12,50".
std::string TForm1::DoubleToStr(double x)
{
    std::string s = tk::FloatToStr(x);
    bool separatorFound = false;
    // The length is read afresh at every position: appended zeros are scanned too.
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == ',' || s[i] == '.') {
            const std::size_t decimals = s.size() - i - 1;
            if (decimals == 0)
                s += "00";
            if (decimals == 1)
                s += "0";
            separatorFound = true;
        }
    }
    if (!separatorFound)
        s += std::string(1, tk::DecimalSeparator()) + "00";
    return s;
}
