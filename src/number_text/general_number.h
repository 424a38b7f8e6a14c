// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Numbers as text under a decimal separator passed in, swayed by no locale.
#pragma once

#include <optional>
#include <string>

namespace number_text {

// General format with 15 significant digits, correctly rounded, trailing
// zeros dropped, an exponent below 1E-5 and from 1E15 on: 1.5 -> "1,5",
// 1.0 -> "1", -1.0 -> "-1", 1e-6 -> "1E-6" (with a comma as separator).
std::string GeneralText(double value, char separator);

// The double nearest to a number written with that separator: blanks around
// it, a sign, digits with at most one separator among them, an exponent
// (E or e, a sign, digits). Nothing for any other text, or for a number
// beyond the largest double or, unless it is zero, below the smallest one.
std::optional<double> GeneralValue(const std::string &text, char separator);

// A whole number in the range of int: blanks around it, a sign, digits.
std::optional<int> IntegerValue(const std::string &text);

}  // namespace number_text
