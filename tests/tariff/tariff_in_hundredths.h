// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The tariff as the tests know it, written out by hand and kept apart from the
// program's own tables: the one copy of it that every test reads
// (tariff_cells.h lays it out as the program's tables).
//
// Every value is in hundredths: an expected coefficient is then the exact
// decimal of the tariff (hundredths / 100.0 is the double nearest to it), and
// its text can be written without the program's number routines.
#pragma once

namespace tariff_copy {

inline constexpr int Base = 29149;

// Types I, II, III by vehicle category A1 … F.
inline constexpr int K1[3][12] = {
    {27, 54, 71, 94, 139, 141, 168, 186, 304, 358, 57, 27},
    {54, 54, 141, 141, 141, 141, 186, 186, 358, 358, 57, 27},
    {27, 54, 71, 94, 139, 141, 168, 186, 304, 358, 57, 27},
};
// Type II by category box, in the order of the boxes: A, B, C, D, E, F.
inline constexpr int K1Box[6] = {54, 141, 186, 358, 57, 27};
// Type II before any box is ticked.
inline constexpr int K1NoBox = 100;

struct Range {
    int min, max;
};

// By type and zone 1 … 5, with the limit 25 500.
inline constexpr Range K2[3][5] = {
    {{150, 180}, {120, 150}, {100, 120}, {80, 100}, {50, 80}},
    {{150, 180}, {150, 180}, {150, 180}, {150, 180}, {150, 180}},
    {{150, 180}, {120, 150}, {100, 120}, {80, 100}, {50, 80}},
};
inline constexpr int K2Limit50[5] = {173, 138, 115, 95, 65};
inline constexpr int K2Limit75[5] = {180, 144, 120, 100, 70};

// By type and kind of insured: legal entity, natural person.
inline constexpr Range K3[3][2] = {
    {{110, 120}, {100, 100}},
    {{-100, -100}, {110, 120}},
    {{110, 120}, {100, 100}},
};

// By type and driving experience: under 1 year, 1-3, 3-10, over 10 years.
inline constexpr Range K4[3][4] = {
    {{120, 150}, {120, 150}, {120, 150}, {120, 150}},
    {{120, 150}, {100, 110}, {100, 100}, {90, 100}},
    {{120, 150}, {100, 110}, {100, 100}, {90, 100}},
};

// By type and persons named: one, two, three to five.
inline constexpr Range K5[3][3] = {
    {{100, 100}, {100, 100}, {100, 100}},
    {{100, 100}, {100, 100}, {100, 100}},
    {{100, 100}, {100, 110}, {120, 140}},
};

// No history of fraud or recourse, history present.
inline constexpr int K6[2] = {100, 200};

// By term: 15 days, then 1 … 12 months.
inline constexpr int K7[13] = {15, 20, 30, 40, 50, 60, 70, 75, 80, 85, 90, 95, 100};

// Bonus-malus coefficient by class 0 … 13, and class M at 14.
inline constexpr int ClassM = 14;
inline constexpr int BonusMalus[15] = {230, 155, 140, 100, 95, 90, 85, 80, 75, 70, 65, 60, 55, 50, 245};

// The class at the start of the new period, by past class and claims paid 0 … 3.
inline constexpr int M = ClassM;
inline constexpr int NewClass[15][4] = {
    {1, M, M, M}, {2, M, M, M},  {3, 1, M, M},  {4, 1, M, M},  {5, 2, M, M},  {6, 3, 1, M},  {7, 4, 1, M}, {8, 4, 1, M},
    {9, 5, 2, M}, {10, 5, 2, 1}, {11, 6, 2, 1}, {12, 6, 2, 1}, {13, 6, 2, 1}, {13, 7, 2, 1}, {0, M, M, M},
};

}  // namespace tariff_copy
