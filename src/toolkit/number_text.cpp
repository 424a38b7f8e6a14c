// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/number_text.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "toolkit/platform.h"

namespace tk {

namespace {

std::optional<char> separator;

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
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        ++i;
    return i;
}

[[noreturn]] void NotAFloat(const std::string &text)
{
    throw EConvertError("'" + text + "' is not a valid floating point value");
}

}  // namespace

char DecimalSeparator()
{
    if (!separator)
        separator = platform::SystemDecimalSeparator();
    return *separator;
}

void SetDecimalSeparator(char s)
{
    separator = s;
}

std::string FloatToStr(long double value)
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

    const char sep = DecimalSeparator();
    std::string out = negative ? "-" : "";
    if (exponent < -5 || exponent >= 15) {
        out += digits[0];
        if (digits.size() > 1)
            out += sep + digits.substr(1);
        out += 'E' + std::to_string(exponent);
    } else if (exponent < 0) {
        out += '0';
        out += sep;
        out += std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            out += digits + std::string(whole - digits.size(), '0');
        } else {
            out += digits.substr(0, whole);
            out += sep;
            out += digits.substr(whole);
        }
    }
    return out;
}

double StrToFloat(const std::string &text)
{
    const std::string s = Trimmed(text);
    const char sep = DecimalSeparator();
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    const std::size_t intStart = i;
    i = SkipDigits(s, i);
    std::size_t mantissaDigits = i - intStart;
    std::string c = s.substr(0, i);
    if (i < s.size() && s[i] == sep) {
        const std::size_t fracStart = ++i;
        i = SkipDigits(s, i);
        mantissaDigits += i - fracStart;
        c += '.' + s.substr(fracStart, i - fracStart);
    }
    if (mantissaDigits == 0)
        NotAFloat(text);
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        const std::size_t expEnd = SkipDigits(s, j);
        if (expEnd == j)
            NotAFloat(text);
        c += 'e' + s.substr(i + 1, expEnd - i - 1);
        i = expEnd;
    }
    if (i != s.size())
        NotAFloat(text);

    if (c[0] == '+')
        c.erase(0, 1);
    double value = 0;
    const auto parsed = std::from_chars(c.data(), c.data() + c.size(), value);
    if (parsed.ec != std::errc() || !std::isfinite(value))
        NotAFloat(text);
    return value;
}

std::string IntToStr(int value)
{
    return std::to_string(value);
}

int StrToInt(const std::string &text)
{
    const std::string s = Trimmed(text);
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    const std::size_t end = SkipDigits(s, i);
    if (end == i || end != s.size())
        throw EConvertError("'" + text + "' is not a valid integer value");
    errno = 0;
    const long long value = std::strtoll(s.c_str(), nullptr, 10);
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX)
        throw EConvertError("'" + text + "' is not a valid integer value");
    return static_cast<int>(value);
}

std::string WithDecimalSeparator(std::string commaText)
{
    const char sep = DecimalSeparator();
    for (char &c : commaText)
        if (c == ',')
            c = sep;
    return commaText;
}

}  // namespace tk
