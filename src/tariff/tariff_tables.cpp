// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tariff/tariff_tables.h"

#include <algorithm>
#include <iterator>

// Defines the tariff's figures as plain mutable globals and writes the built-in values into them.
// Static storage leaves the numeric tables at zero until FillTariffTables runs, so a lookup made
// earlier reads zeros instead of failing. The Fill helpers work from the outer dimension down to
// single rows, which are copied cell by cell. VehicleCategory is constant and needs no fill.
double Base;
double TabK1[3][12];
double TabK2[3][2][5];
double TabK2Lim50[5];
double TabK2Lim75[5];
// Under type II a legal entity has -1 at both ends, so a reader has to test for it before using
// the value as a factor.
double TabK3[3][2][2];
double TabK4[3][2][4];
// Type III takes two rows here instead of a separate index for the end: three to five persons give
// TabK5[2][2] = 1.2 up to TabK5[3][2] = 1.4.
double TabK5[4][3];
double TabK6[3][2];
double TabK7[13];
double TabBM[15];
// A cell is itself a row index, here and in TabBM: past class 5 with one claim gives 3, whose
// factor is 1.0. The second index ends at 3, so a larger number of claims has to be capped before
// the lookup.
std::int32_t TabKlass[15][4];

// The runs of blanks are part of the texts.
const char *const VehicleCategory[12] = {
    "A1    Мотоцикли та моторолери  до 300 см",
    "A2    Мотоцикли та моторолери  від 300 см (включно) та більше",
    "B1    Легкові автомобілі       до 1600 см",
    "B2    Легкові автомобілі       від 1600 см (включно) - 2000 см",
    "B3    Легкові автомобілі       від 2000 см (включно) - 3000 см",
    "B4    Легкові автомобілі       від 3000 см (включно) та більше",
    "C1    Вантажні автомобілі     вантажопідйом. до 2 тонн (включно)",
    "C2    Вантажні автомобілі     вантажопідйом. більше 2 тонн",
    "D1    Автобуси (сидячих)      до 20 чоловік (включно)",
    "D2    Автобуси (сидячих)      більше 20 чоловік",
    "E     Причепи до вантажних автомобілів",
    "F     Причепи до легкових автомобілів",
};

namespace {

// N is deduced from both arguments, so a row with a missing or extra value does not compile. T is
// deduced from the values as well, which is why a table of doubles needs -1.0 and not -1.
template <class T, std::size_t N>
void Fill(T (&table)[N], const T (&values)[N])
{
    std::copy(std::begin(values), std::end(values), std::begin(table));
}

template <class T, std::size_t N, std::size_t M>
void Fill(T (&table)[N][M], const T (&values)[N][M])
{
    for (std::size_t i = 0; i < N; ++i)
        Fill(table[i], values[i]);
}

// Each overload has to stand after the one it calls: arrays of built-in types get no
// argument-dependent lookup, so only the overloads declared above are found.
template <class T, std::size_t N, std::size_t M, std::size_t K>
void Fill(T (&table)[N][M][K], const T (&values)[N][M][K])
{
    for (std::size_t i = 0; i < N; ++i)
        Fill(table[i], values[i]);
}

// Equals 14, so a cell holding M leads to the last row of TabKlass and the last value of TabBM.
constexpr int M = KlassM;

}  // namespace

// The tables are laid out as the tariff prints them.
// clang-format off
void FillTariffTables()
{
    Base = 291.49;

    //              A1    A2    B1    B2    B3    B4    C1    C2    D1    D2    E     F
    Fill(TabK1, {{0.27, 0.54, 0.71, 0.94, 1.39, 1.41, 1.68, 1.86, 3.04, 3.58, 0.57, 0.27},
                 {0.54, 0.54, 1.41, 1.41, 1.41, 1.41, 1.86, 1.86, 3.58, 3.58, 0.57, 0.27},
                 {0.27, 0.54, 0.71, 0.94, 1.39, 1.41, 1.68, 1.86, 3.04, 3.58, 0.57, 0.27}});

    //                zone 1 ... zone 5
    Fill(TabK2, {{{1.5, 1.2, 1.0, 0.8, 0.5}, {1.8, 1.5, 1.2, 1.0, 0.8}},
                 {{1.5, 1.5, 1.5, 1.5, 1.5}, {1.8, 1.8, 1.8, 1.8, 1.8}},
                 {{1.5, 1.2, 1.0, 0.8, 0.5}, {1.8, 1.5, 1.2, 1.0, 0.8}}});
    Fill(TabK2Lim50, {1.73, 1.38, 1.15, 0.95, 0.65});
    Fill(TabK2Lim75, {1.8, 1.44, 1.2, 1.0, 0.7});

    //                legal entity, natural person
    Fill(TabK3, {{{1.1, 1.0}, {1.2, 1.0}},
                 {{-1.0, 1.1}, {-1.0, 1.2}},
                 {{1.1, 1.0}, {1.2, 1.0}}});

    //                under 1 year, 1-3, 3-10, over 10
    Fill(TabK4, {{{1.2, 1.2, 1.2, 1.2}, {1.5, 1.5, 1.5, 1.5}},
                 {{1.2, 1.0, 1.0, 0.9}, {1.5, 1.1, 1.0, 1.0}},
                 {{1.2, 1.0, 1.0, 0.9}, {1.5, 1.1, 1.0, 1.0}}});

    //            one, two, 3-5 persons
    Fill(TabK5, {{1.0, 1.0, 1.0},    // type I
                 {1.0, 1.0, 1.0},    // type II
                 {1.0, 1.0, 1.2},    // type III, minimum
                 {1.0, 1.1, 1.4}});  // type III, maximum

    //            none, present
    Fill(TabK6, {{1.0, 2.0}, {1.0, 2.0}, {1.0, 2.0}});

    //           15 d  1    2    3    4    5    6    7     8    9     10   11    12 months
    Fill(TabK7, {0.15, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.75, 0.8, 0.85, 0.9, 0.95, 1.0});

    //           0    1     2    3    4     5    6     7    8     9    10    11   12    13   M
    Fill(TabBM, {2.3, 1.55, 1.4, 1.0, 0.95, 0.9, 0.85, 0.8, 0.75, 0.7, 0.65, 0.6, 0.55, 0.5, 2.45});

    //              claims paid: 0   1   2   3
    Fill(TabKlass, {{1, M, M, M},    // past class 0
                    {2, M, M, M},    // 1
                    {3, 1, M, M},    // 2
                    {4, 1, M, M},    // 3
                    {5, 2, M, M},    // 4
                    {6, 3, 1, M},    // 5
                    {7, 4, 1, M},    // 6
                    {8, 4, 1, M},    // 7
                    {9, 5, 2, M},    // 8
                    {10, 5, 2, 1},   // 9
                    {11, 6, 2, 1},   // 10
                    {12, 6, 2, 1},   // 11
                    {13, 6, 2, 1},   // 12
                    {13, 7, 2, 1},   // 13
                    {0, M, M, M}});  // M
}
// clang-format on
