// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The payment kernel writes amounts with its own number text, and the window
// writes coefficients with the toolkit's: the two must give the same text for
// every number, or an amount would read differently from a field beside it.
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "check.h"
#include "kernel/money.h"
#include "toolkit/number_text.h"

namespace {

const long double numbers[] = {0,
                               1,
                               -1,
                               1.5,
                               0.27,
                               291.49,
                               279.39,
                               1867.93,
                               0.15,
                               12,
                               12.5,
                               0.07,
                               1234567.89,
                               1e14,
                               1e15,
                               123456789012345.0,
                               999999999999999.0,
                               1e-5,
                               1.5e-5,
                               1e-6,
                               2.5e-7,
                               0.1 + 0.2,
                               1.0 / 3,
                               2.0 / 3,
                               -0.125,
                               1e300,
                               -1e-300,
                               std::numeric_limits<double>::min(),
                               std::numeric_limits<double>::denorm_min(),
                               std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN(),
                               0.1L,
                               1.0L / 3,
                               291.49L * 0.71L * 1.5L * 0.9L};

void Compare(long double value, char separator)
{
    const std::string kernel = engine::FloatText(value, separator);
    const std::string toolkit = tk::FloatToStr(value);
    check::That(kernel == toolkit,
                "under '" + std::string(1, separator) + "': kernel \"" + kernel + "\", toolkit \"" + toolkit + '"');
}

}  // namespace

int main()
{
    for (const char separator : {',', '.'}) {
        tk::SetDecimalSeparator(separator);
        for (const long double value : numbers)
            Compare(value, separator);
        // Doubles spread over every exponent, from a fixed sequence of bits.
        std::uint64_t bits = 0x9E3779B97F4A7C15u;
        for (int i = 0; i < 200000; ++i) {
            bits ^= bits << 13;
            bits ^= bits >> 7;
            bits ^= bits << 17;
            double value;
            std::memcpy(&value, &bits, sizeof value);
            Compare(value, separator);
        }
        // Amounts in kopecks as the window shows them.
        for (int kopecks = 0; kopecks < 300000; kopecks += 7)
            Compare(kopecks / 100.0, separator);
    }
    return check::Result();
}
