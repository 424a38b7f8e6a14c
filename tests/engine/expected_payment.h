// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The payment that the window must show for given coefficients, worked out by
// the tests themselves: the tariff's formula step by step, its half-up
// rounding and the texts of amounts, without any routine of the program.
#pragma once

#include <string>

namespace expected {

// Coefficients in hundredths (1,5 is 150), as the tariff gives them.
struct Factors {
    int k[7] = {0, 0, 0, 0, 0, 100, 100};  // K1 … K7
    int bonusMalus = 100;
    bool benefit = false;
    int discount = 0;  // 0 none, 1 five, 2 ten, 3 fifteen per cent
};

struct Payment {
    std::string suma;      // before discounts
    std::string sumaBig;   // after discounts, the amount due
    bool warning = false;  // the K2*K3*K4 bound applies
    std::string warningText;
    std::string heading = "Сума";
    int headingTop = 16;
};

Payment PaymentFor(const Factors &factors, char separator);

// x rounded half-up to whole 1/n, by the tariff's five steps; returns the
// number of 1/n units.
long long HalfUpUnits(int n, double x);

// A coefficient written as the window writes it: 150 -> "1,5", 100 -> "1".
std::string CoefficientText(int hundredths, char separator);

}  // namespace expected
