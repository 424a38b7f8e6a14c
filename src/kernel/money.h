// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The money routines, free of any window: half-up rounding to a fraction, the
// text of a number in general format, and the text of an amount. The decimal
// separator is passed in; the window passes the user's.
#pragma once

#include <string>

namespace engine {

// x rounded half-up to a multiple of 1/n (n = 100 for kopecks, 1000 for
// thousandths). For x < 0 a half goes towards plus infinity.
double Round(int n, double x);

// General format with 15 significant digits, trailing zeros dropped, under
// the given separator: 1.5 -> "1,5", 1.0 -> "1", -1.0 -> "-1". The same text
// as the toolkit's FloatToStr under that separator.
std::string FloatText(long double value, char separator);

// An amount with at least two decimals: 12 -> "12,00", 12.5 -> "12,50".
std::string DoubleToStr(double x, char separator);

}  // namespace engine
