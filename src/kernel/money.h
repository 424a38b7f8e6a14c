// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The money routines, free of any window: half-up rounding to a fraction and
// the text of an amount. The decimal separator is passed in; the window
// passes the user's.
#pragma once

#include <string>

namespace engine {

// x rounded half-up to a multiple of 1/n (n = 100 for kopecks, 1000 for
// thousandths). For x < 0 a half goes towards plus infinity. The first digit
// after the point decides; n * x is made a double before each floor, so a
// product that lies within half a double's spacing of a half becomes that
// half (2.675 -> 2.68).
double Round(int n, double x);

// An amount with at least two decimals: 12 -> "12,00", 12.5 -> "12,50"; the
// number itself in the general format of number_text::GeneralText.
std::string DoubleToStr(double x, char separator);

}  // namespace engine
