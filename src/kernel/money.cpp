// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The money routines: rounding to a fraction, and the text of an amount.
#include "kernel/money.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "kernel/extended_precision.h"

namespace engine {

namespace {
using Extended = long double;
}

// The first digit after the point decides; n * x is made a double before each
// floor, so a product that lies within half a double's spacing of a half
// becomes that half (2.675 -> 2.68).
double Round(int n, double x)
{
    const ExtendedPrecision fullPrecision;
    const double A = std::floor(static_cast<double>(Extended(n) * x * 10));
    double B = std::floor(static_cast<double>(Extended(n) * x));
    const double D = static_cast<double>(Extended(A) - Extended(B) * 10);
    if (D >= 5)
        B = static_cast<double>(Extended(B) + 1);
    return static_cast<double>(Extended(B) / n);
}

std::string FloatText(long double value, char separator)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0)
        return "0";

    // d.dddddddddddddde±x: 15 significant digits, correctly rounded.
    // to_chars, unlike printf, is not swayed by the C locale the platform sets.
    char buf[64];
    const auto printed = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    std::string s(buf, printed.ptr);
    const bool negative = s[0] == '-';
    if (negative)
        s.erase(0, 1);
    const std::size_t e = s.find('e');
    const int exponent = std::atoi(s.c_str() + e + 1);
    std::string digits = s.substr(0, 1) + s.substr(2, e - 2);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = negative ? "-" : "";
    if (exponent < -5 || exponent >= 15) {
        out += digits[0];
        if (digits.size() > 1)
            out += separator + digits.substr(1);
        out += 'E' + std::to_string(exponent);
    } else if (exponent < 0) {
        out += '0';
        out += separator;
        out += std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            out += digits + std::string(whole - digits.size(), '0');
        } else {
            out += digits.substr(0, whole);
            out += separator;
            out += digits.substr(whole);
        }
    }
    return out;
}

std::string DoubleToStr(double x, char separator)
{
    std::string s = FloatText(x, separator);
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
        s += std::string(1, separator) + "00";
    return s;
}

}  // namespace engine
