// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// snprintf and strtod do the correctly rounded conversions on every target
// (WebAssembly's C++ library has no floating-point to_chars or from_chars),
// but both follow the C locale's decimal point, which a desktop's locale may
// make a comma. So only their digits and exponents are used: the digits are
// picked out of what snprintf writes, and strtod is handed a text without a
// decimal point.
#include "number_text/general_number.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace number_text {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string Trimmed(const std::string &text)
{
    std::size_t first = 0, last = text.size();
    while (first < last && IsBlank(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

std::size_t SkipDigits(const std::string &s, std::size_t i)
{
    while (i < s.size() && IsDigit(s[i]))
        ++i;
    return i;
}

// The digits of an exponent as a number, held at a billion: beyond that every
// text of a reasonable length is past the doubles' range either way.
long long ExponentOf(const std::string &digits)
{
    constexpr long long Ceiling = 1000000000;
    long long value = 0;
    for (const char c : digits)
        if ((value = value * 10 + (c - '0')) > Ceiling)
            return Ceiling;
    return value;
}

}  // namespace

std::string GeneralText(double value, char separator)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0)
        return "0";

    // d.dddddddddddddde±x: 15 significant digits, correctly rounded; the
    // point between the first two may be any text the C locale chooses.
    char printed[64];
    std::snprintf(printed, sizeof printed, "%.14e", value);
    const std::string s = printed;
    const bool negative = s[0] == '-';
    const std::size_t e = s.find('e');
    std::string digits;
    for (std::size_t i = 0; i < e; ++i)
        if (IsDigit(s[i]))
            digits += s[i];
    const int exponent = std::atoi(s.c_str() + e + 1);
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

std::optional<double> GeneralValue(const std::string &text, char separator)
{
    const std::string s = Trimmed(text);
    std::size_t i = 0;
    const bool negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    const std::size_t intStart = i;
    i = SkipDigits(s, i);
    std::string digits = s.substr(intStart, i - intStart);
    long long exponent = 0;
    if (i < s.size() && s[i] == separator) {
        const std::size_t fracStart = ++i;
        i = SkipDigits(s, i);
        digits += s.substr(fracStart, i - fracStart);
        exponent -= static_cast<long long>(i - fracStart);
    }
    if (digits.empty())
        return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        const bool below = j < s.size() && s[j] == '-';
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        const std::size_t expEnd = SkipDigits(s, j);
        if (expEnd == j)
            return std::nullopt;
        const long long written = ExponentOf(s.substr(j, expEnd - j));
        exponent += below ? -written : written;
        i = expEnd;
    }
    if (i != s.size())
        return std::nullopt;

    // An integer of digits and a power of ten: no decimal point for strtod
    // to take from the locale.
    const std::string plain = (negative ? "-" : "") + digits + 'e' + std::to_string(exponent);
    const double value = std::strtod(plain.c_str(), nullptr);
    // strtod reports a denormal as out of range too; only infinity, and zero
    // from digits that are not all zeros, are beyond the doubles.
    if (std::isinf(value) || (value == 0 && digits.find_first_not_of('0') != std::string::npos))
        return std::nullopt;
    return value;
}

std::optional<int> IntegerValue(const std::string &text)
{
    const std::string s = Trimmed(text);
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    const std::size_t end = SkipDigits(s, i);
    if (end == i || end != s.size())
        return std::nullopt;
    errno = 0;
    const long long value = std::strtoll(s.c_str(), nullptr, 10);
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace number_text
