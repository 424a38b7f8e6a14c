// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The money routines: rounding to a fraction, and the text of an amount.
#include "kernel/money.h"

#include "kernel/extended_precision.h"
#include "kernel/payment_steps.h"
#include "number_text/general_number.h"

namespace engine {

double Round(int n, double x)
{
    const ExtendedPrecision fullPrecision;
    steps::Unobserved unobserved;
    return steps::Round<Extended>(n, x, unobserved);
}

std::string DoubleToStr(double x, char separator)
{
    std::string s = number_text::GeneralText(x, separator);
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
