// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The general number text that the kernel writes amounts with and the window
// its coefficients: a table of numbers and their texts, a table of texts and
// the numbers read from them, and, where the C++ library has floating-point
// to_chars and from_chars, a sweep of doubles over every exponent against
// what those give. The C locale, whose decimal point may be a comma, must
// sway nothing: the tables run under the locale of the environment, and with
// --comma-locale the test fails unless that locale's decimal point is a comma.
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <version>

#include "check/check.h"
#include "number_text/general_number.h"

#if defined(__cpp_lib_to_chars)
#include <charconv>
#endif

namespace {

using Limits = std::numeric_limits<double>;

struct Written {
    double value;
    const char *text;  // under a comma; under a full stop the same with '.'
};

const Written written[] = {
    {0, "0"},
    {1, "1"},
    {-1, "-1"},
    {1.5, "1,5"},
    {0.27, "0,27"},
    {291.49, "291,49"},
    {279.39, "279,39"},
    {1867.93, "1867,93"},
    {0.15, "0,15"},
    {12, "12"},
    {12.5, "12,5"},
    {0.07, "0,07"},
    {1234567.89, "1234567,89"},
    {1e14, "100000000000000"},
    {1e15, "1E15"},
    {123456789012345.0, "123456789012345"},
    {999999999999999.0, "999999999999999"},
    {1e-5, "0,00001"},
    {1.5e-5, "0,000015"},
    {1e-6, "1E-6"},
    {2.5e-7, "2,5E-7"},
    {0.1 + 0.2, "0,3"},
    {1.0 / 3, "0,333333333333333"},
    {2.0 / 3, "0,666666666666667"},
    {-0.125, "-0,125"},
    {1e300, "1E300"},
    {-1e-300, "-1E-300"},
    {Limits::min(), "2,2250738585072E-308"},
    {Limits::denorm_min(), "4,94065645841247E-324"},
    {Limits::max(), "1,79769313486232E308"},
    {Limits::infinity(), "INF"},
    {-Limits::infinity(), "-INF"},
    {Limits::quiet_NaN(), "NAN"},
    {0.1, "0,1"},
    {1.0 / 3, "0,333333333333333"},
    // 291.49 * 0.71 * 1.5 * 0.9 formed in the extended format, then a double.
    {279.39316500000001, "279,393165"},
    // Sixteen digits with a 5 last: the fifteenth is rounded to even.
    {1234567890123455.0, "1,23456789012346E15"},
    {1234567890123465.0, "1,23456789012346E15"},
    {-0.0, "0"},
    {0.000012345678901234567, "0,0000123456789012346"},
    {9.9999999999999009e-06, "9,9999999999999E-6"},
};

struct Read {
    const char *text;  // under a comma
    std::optional<double> value;
};

const std::string manyZeros(400, '0');

const Read reads[] = {
    {"1,5", 1.5},
    {"  +1,5E+2\t", 150.0},
    {"-0,27", -0.27},
    {"1E0000000000000000000000000000000000000005", 1e5},
    {"000000000000000000000000000000001E-30", 1e-30},
    {"123456789012345678901234567890", 1.2345678901234568e29},
    {"1,7976931348623158E308", Limits::max()},
    {"1,7976931348623159E308", std::nullopt},
    {"1E99999999999999999999", std::nullopt},
    {"-1E400", std::nullopt},
    // Below the least normal double: a denormal is read, and only a number
    // that rounds to zero is refused.
    {"2,2250738585072011E-308", 2.2250738585072009e-308},
    {"1E-310", 9.9999999999999694e-311},
    {"4,94065645841247E-324", Limits::denorm_min()},
    {"2,5E-324", Limits::denorm_min()},
    {"-4,9E-324", -Limits::denorm_min()},
    {"2,4E-324", std::nullopt},
    {"1E-400", std::nullopt},
    {"-1E-400", std::nullopt},
    {"1E-99999999999999999999", std::nullopt},
    {"0E99999999999999", 0.0},
    {"0,000E-99999999999999999999", 0.0},
    {"1,5,5", std::nullopt},
    {",", std::nullopt},
    {"E5", std::nullopt},
    {"1E", std::nullopt},
    {"INF", std::nullopt},
    {"NAN", std::nullopt},
    {"0x10", std::nullopt},
    {"", std::nullopt},
};

struct Whole {
    const char *text;
    std::optional<int> value;
};

const Whole wholes[] = {
    {"0", 0},
    {" 7", 7},
    {"+5", 5},
    {"-1", -1},
    {"2147483647", 2147483647},
    {"-2147483648", -2147483647 - 1},
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"99999999999999999999", std::nullopt},
    {"1e3", std::nullopt},
    {"M", std::nullopt},
    {"-", std::nullopt},
    {"", std::nullopt},
};

std::string Under(std::string commaText, char separator)
{
    for (char &c : commaText)
        if (c == ',')
            c = separator;
    return commaText;
}

std::string Shown(std::optional<double> value)
{
    if (!value)
        return "nothing";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", *value);
    return buf;
}

bool Same(std::optional<double> a, std::optional<double> b)
{
    if (!a || !b)
        return !a && !b;
    return std::memcmp(&*a, &*b, sizeof(double)) == 0;
}

void CheckTables(const std::string &locale)
{
    for (const char separator : {',', '.'}) {
        const std::string under = " under '" + std::string(1, separator) + "' in the C locale " + locale;
        for (const Written &w : written) {
            const std::string got = number_text::GeneralText(w.value, separator);
            const std::string want = Under(w.text, separator);
            CHECK_WHY(got == want, Shown(w.value) + under + ": \"" + got + "\", not \"" + want + '"');
        }
        for (const Read &r : reads) {
            const std::string text = Under(r.text, separator);
            const std::optional<double> got = number_text::GeneralValue(text, separator);
            CHECK_WHY(Same(got, r.value), '"' + text + '"' + under + ": " + Shown(got) + ", not " + Shown(r.value));
        }
        const std::string text = Under("0," + manyZeros + "1E401", separator);
        CHECK_WHY(number_text::GeneralValue(text, separator) == 1.0, "400 zeros after the separator" + under);
        CHECK_WHY(number_text::GeneralValue("1" + manyZeros + "E-400", separator) == 1.0,
                  "400 zeros before the exponent" + under);
        // The separator not in use is no separator.
        const char other = separator == ',' ? '.' : ',';
        CHECK_WHY(!number_text::GeneralValue(std::string("1") + other + "5", separator), "the other separator" + under);
    }
    for (const Whole &w : wholes) {
        const std::optional<int> got = number_text::IntegerValue(w.text);
        CHECK_WHY(got == w.value, '"' + std::string(w.text) + "\" as a whole number in the C locale " + locale);
    }
}

#if defined(__cpp_lib_to_chars)

// printf's %.15g, with an exponent only below 1E-5 (not 1E-4), written E±n.
std::string Expected(double value, char separator)
{
    char buf[400];
    std::string s(buf, std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15).ptr);
    const std::size_t e = s.find('e');
    if (e != std::string::npos) {
        const int exponent = std::atoi(s.c_str() + e + 1);
        if (exponent == -5) {
            s.assign(buf, std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 19).ptr);
            s.erase(s.find_last_not_of('0') + 1);
        } else {
            s = s.substr(0, e) + 'E' + std::to_string(exponent);
        }
    }
    for (char &c : s)
        if (c == '.')
            c = separator;
    return s;
}

// The shortest text that reads back as the value, with the separator.
std::string Shortest(double value, char separator)
{
    char buf[64];
    std::string s(buf, std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific).ptr);
    for (char &c : s)
        if (c == '.')
            c = separator;
    return s;
}

std::optional<double> Parsed(const std::string &text, char separator)
{
    std::string s = text;
    for (char &c : s)
        if (c == separator)
            c = '.';
    double value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return value;
}

void Sweep(double value, char separator, const std::string &locale)
{
    const std::string text = number_text::GeneralText(value, separator);
    const std::string want = Expected(value, separator);
    const std::string under = " under '" + std::string(1, separator) + "' in the C locale " + locale;
    CHECK_WHY(text == want, Shown(value) + under + ": \"" + text + "\", not \"" + want + '"');
    CHECK_WHY(Same(number_text::GeneralValue(text, separator), Parsed(text, separator)),
              '"' + text + '"' + under + " read back");
    const std::string shortest = Shortest(value, separator);
    CHECK_WHY(Same(number_text::GeneralValue(shortest, separator), value), '"' + shortest + '"' + under + " read");
}

// Doubles spread over every exponent, from a fixed sequence of bits, and
// amounts in kopecks as the window shows them.
void CheckSweep(const std::string &locale)
{
    for (const char separator : {',', '.'}) {
        std::uint64_t bits = 0x9E3779B97F4A7C15u;
        for (int i = 0; i < 200000; ++i) {
            bits ^= bits << 13;
            bits ^= bits >> 7;
            bits ^= bits << 17;
            double value;
            std::memcpy(&value, &bits, sizeof value);
            if (std::isfinite(value))
                Sweep(value, separator, locale);
        }
        for (int kopecks = 0; kopecks < 300000; kopecks += 7)
            Sweep(kopecks / 100.0, separator, locale);
    }
}

#else

void CheckSweep(const std::string &) {}

#endif

}  // namespace

int main(int argc, char **argv)
{
    const bool commaLocale = argc > 1 && std::strcmp(argv[1], "--comma-locale") == 0;
    CheckTables("\"C\"");
    CheckSweep("\"C\"");
    // The locale of the environment, as a desktop program takes it.
    const char *locale = std::setlocale(LC_ALL, "");
    const std::string point = std::localeconv()->decimal_point;
    const std::string name = '"' + std::string(locale ? locale : "?") + "\" (decimal point \"" + point + "\")";
    CHECK_WHY(!commaLocale || point == ",", "the C locale " + name + " has no decimal comma");
    if (point != ".") {
        CheckTables(name);
        CheckSweep(name);
    }
    return check::Summary();
}
