// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The tests' copy of the tariff (tariff_in_hundredths.h) laid out table by
// table as the program keeps its tables, with the rows and columns named as
// the tariff prints them: a test that compares the program's tables with it
// finds a mistyped or misplaced cell.
#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "tariff/tariff_in_hundredths.h"

namespace test {

// One table of the tariff. Its cells are given row by row as the tariff prints
// them; a printed row stands for the outer indices of the program's array
// (TabK2's row "I, max" is TabK2[0][1]), so outer holds the extent of each
// outer index, and a table of one row has none.
struct TariffTable {
    std::string name;
    std::vector<int> outer;
    std::vector<std::string> rows;
    std::vector<std::string> columns;
    std::vector<std::vector<double>> cells;
};

namespace layout {

// A row of coefficients from their hundredths: the double nearest to each.
template <std::size_t N>
std::vector<double> Coefficients(const int (&hundredths)[N])
{
    std::vector<double> row;
    for (const int h : hundredths)
        row.push_back(h / 100.0);
    return row;
}

// One end of each of a type's ranges: the row of its minimums or of its maximums.
template <std::size_t N>
std::vector<double> Ends(const tariff_copy::Range (&ranges)[N], int tariff_copy::Range::*end)
{
    std::vector<double> row;
    for (const tariff_copy::Range &range : ranges)
        row.push_back(range.*end / 100.0);
    return row;
}

// By type I, II, III, the row of minimums, then the row of maximums.
template <std::size_t N>
std::vector<std::vector<double>> MinimumsAndMaximums(const tariff_copy::Range (&byType)[3][N])
{
    std::vector<std::vector<double>> rows;
    for (const auto &ranges : byType) {
        rows.push_back(Ends(ranges, &tariff_copy::Range::min));
        rows.push_back(Ends(ranges, &tariff_copy::Range::max));
    }
    return rows;
}

// A row of classes, which are whole numbers.
template <std::size_t N>
std::vector<double> Classes(const int (&classes)[N])
{
    return {std::begin(classes), std::end(classes)};
}

}  // namespace layout

inline const std::vector<TariffTable> &Tariff()
{
    using namespace tariff_copy;
    using namespace layout;
    static const std::vector<std::string> byTypeAndEnd = {"I, min",  "I, max",   "II, min",
                                                          "II, max", "III, min", "III, max"};
    static const std::vector<std::string> zones = {"zone 1", "zone 2", "zone 3", "zone 4", "zone 5"};
    static const std::vector<TariffTable> tariff = {
        {"Base", {}, {"base payment"}, {"UAH"}, {{Base / 100.0}}},
        {"TabK1",
         {3},
         {"I", "II", "III"},
         {"A1", "A2", "B1", "B2", "B3", "B4", "C1", "C2", "D1", "D2", "E", "F"},
         {Coefficients(K1[0]), Coefficients(K1[1]), Coefficients(K1[2])}},
        {"TabK2", {3, 2}, byTypeAndEnd, zones, MinimumsAndMaximums(K2)},
        {"TabK2Lim50", {}, {"limit 50 000"}, zones, {Coefficients(K2Limit50)}},
        {"TabK2Lim75", {}, {"limit 75 000"}, zones, {Coefficients(K2Limit75)}},
        {"TabK3", {3, 2}, byTypeAndEnd, {"legal entity", "natural person"}, MinimumsAndMaximums(K3)},
        {"TabK4",
         {3, 2},
         byTypeAndEnd,
         {"under 1 year", "1 to 3 years", "3 to 10 years", "over 10 years"},
         MinimumsAndMaximums(K4)},
        // Types I and II give each choice one value: the program keeps a row
        // for each, and two for type III.
        {"TabK5",
         {4},
         {"type I", "type II", "type III, min", "type III, max"},
         {"one person", "two persons", "3-5 persons"},
         {Ends(K5[0], &Range::min), Ends(K5[1], &Range::min), Ends(K5[2], &Range::min), Ends(K5[2], &Range::max)}},
        // The same under every type.
        {"TabK6", {3}, {"I", "II", "III"}, {"none", "present"}, {Coefficients(K6), Coefficients(K6), Coefficients(K6)}},
        {"TabK7",
         {},
         {"K7"},
         {"15 days", "1 month", "2 months", "3 months", "4 months", "5 months", "6 months", "7 months", "8 months",
          "9 months", "10 months", "11 months", "12 months"},
         {Coefficients(K7)}},
        {"TabBM",
         {},
         {"coefficient"},
         {"class 0", "class 1", "class 2", "class 3", "class 4", "class 5", "class 6", "class 7", "class 8", "class 9",
          "class 10", "class 11", "class 12", "class 13", "class M"},
         {Coefficients(BonusMalus)}},
        {"TabKlass",
         {15},
         {"past class 0", "past class 1", "past class 2", "past class 3", "past class 4", "past class 5",
          "past class 6", "past class 7", "past class 8", "past class 9", "past class 10", "past class 11",
          "past class 12", "past class 13", "past class M"},
         {"0 claims", "1 claim", "2 claims", "3 claims"},
         [] {
             std::vector<std::vector<double>> rows;
             for (const auto &claims : NewClass)
                 rows.push_back(Classes(claims));
             return rows;
         }()},
    };
    return tariff;
}

// A cell of the copy with the place it is printed at.
struct TariffCell {
    std::string name;  // "TabK3, row II, min, column legal entity"
    double value;
};

// Every coefficient cell of the copy (TabKlass holds classes, not
// coefficients), for tests that look at all the values the tariff holds.
inline std::vector<TariffCell> TariffCells()
{
    std::vector<TariffCell> cells;
    for (const TariffTable &table : Tariff()) {
        if (table.name == "TabKlass")
            continue;
        for (std::size_t r = 0; r < table.rows.size(); ++r)
            for (std::size_t c = 0; c < table.columns.size(); ++c)
                cells.push_back(
                    {table.name + ", row " + table.rows[r] + ", column " + table.columns[c], table.cells[r][c]});
    }
    return cells;
}

}  // namespace test
