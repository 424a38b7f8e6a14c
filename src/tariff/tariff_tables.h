// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The built-in tariff of compulsory motor liability insurance.
//
// Rows are indexed by contract type (0 = I, 1 = II, 2 = III), range tables
// then by end (0 = minimum, 1 = maximum), and columns by the position of the
// choice in its list. A value of -1 marks a choice that the tariff does not
// offer for that contract type.
#pragma once

#include <cstdint>

extern double Base;                   // the base payment, UAH
extern double TabK1[3][12];           // vehicle category
extern double TabK2[3][2][5];         // zone, limit 25 500
extern double TabK2Lim50[5];          // zone, limit 50 000
extern double TabK2Lim75[5];          // zone, limit 75 000
extern double TabK3[3][2][2];         // kind of insured
extern double TabK4[3][2][4];         // driving experience
extern double TabK5[4][3];            // persons: rows I, II, III minimum, III maximum
extern double TabK6[3][2];            // fraud or recourse history
extern double TabK7[13];              // term: 15 days, then 1 to 12 months
extern double TabBM[15];              // bonus-malus class 0..13, 14 = class M
extern std::int32_t TabKlass[15][4];  // new class by past class and claims paid

// The vehicle categories, in the order of the columns of TabK1.
extern const char *const VehicleCategory[12];

// The class index that stands for class "M".
inline constexpr int KlassM = 14;

// Writes every cell of every table; called once at start-up.
void FillTariffTables();
