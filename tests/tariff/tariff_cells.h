// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The tariff as published, written out here for the tests on their own, table
// by table in the order the tariff prints them: a test that compares the
// program's tables with this copy finds a mistyped or misplaced cell.
#pragma once

#include <string>
#include <vector>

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

inline constexpr double M = 14;  // the class index of class "M"

inline const std::vector<TariffTable> &Tariff()
{
    static const std::vector<TariffTable> tariff = {
        {"Base", {}, {"base payment"}, {"UAH"}, {{291.49}}},
        {"TabK1",
         {3},
         {"I", "II", "III"},
         {"A1", "A2", "B1", "B2", "B3", "B4", "C1", "C2", "D1", "D2", "E", "F"},
         {
             {0.27, 0.54, 0.71, 0.94, 1.39, 1.41, 1.68, 1.86, 3.04, 3.58, 0.57, 0.27},
             {0.54, 0.54, 1.41, 1.41, 1.41, 1.41, 1.86, 1.86, 3.58, 3.58, 0.57, 0.27},
             {0.27, 0.54, 0.71, 0.94, 1.39, 1.41, 1.68, 1.86, 3.04, 3.58, 0.57, 0.27},
         }},
        {"TabK2",
         {3, 2},
         {"I, min", "I, max", "II, min", "II, max", "III, min", "III, max"},
         {"zone 1", "zone 2", "zone 3", "zone 4", "zone 5"},
         {
             {1.5, 1.2, 1.0, 0.8, 0.5},
             {1.8, 1.5, 1.2, 1.0, 0.8},
             {1.5, 1.5, 1.5, 1.5, 1.5},
             {1.8, 1.8, 1.8, 1.8, 1.8},
             {1.5, 1.2, 1.0, 0.8, 0.5},
             {1.8, 1.5, 1.2, 1.0, 0.8},
         }},
        {"TabK2Lim50",
         {},
         {"limit 50 000"},
         {"zone 1", "zone 2", "zone 3", "zone 4", "zone 5"},
         {{1.73, 1.38, 1.15, 0.95, 0.65}}},
        {"TabK2Lim75",
         {},
         {"limit 75 000"},
         {"zone 1", "zone 2", "zone 3", "zone 4", "zone 5"},
         {{1.8, 1.44, 1.2, 1.0, 0.7}}},
        {"TabK3",
         {3, 2},
         {"I, min", "I, max", "II, min", "II, max", "III, min", "III, max"},
         {"legal entity", "natural person"},
         {
             {1.1, 1.0},
             {1.2, 1.0},
             {-1, 1.1},
             {-1, 1.2},
             {1.1, 1.0},
             {1.2, 1.0},
         }},
        {"TabK4",
         {3, 2},
         {"I, min", "I, max", "II, min", "II, max", "III, min", "III, max"},
         {"under 1 year", "1 to 3 years", "3 to 10 years", "over 10 years"},
         {
             {1.2, 1.2, 1.2, 1.2},
             {1.5, 1.5, 1.5, 1.5},
             {1.2, 1.0, 1.0, 0.9},
             {1.5, 1.1, 1.0, 1.0},
             {1.2, 1.0, 1.0, 0.9},
             {1.5, 1.1, 1.0, 1.0},
         }},
        {"TabK5",
         {4},
         {"type I", "type II", "type III, min", "type III, max"},
         {"one person", "two persons", "3-5 persons"},
         {
             {1.0, 1.0, 1.0},
             {1.0, 1.0, 1.0},
             {1.0, 1.0, 1.2},
             {1.0, 1.1, 1.4},
         }},
        {"TabK6",
         {3},
         {"I", "II", "III"},
         {"none", "present"},
         {
             {1.0, 2.0},
             {1.0, 2.0},
             {1.0, 2.0},
         }},
        {"TabK7",
         {},
         {"K7"},
         {"15 days", "1 month", "2 months", "3 months", "4 months", "5 months", "6 months", "7 months", "8 months",
          "9 months", "10 months", "11 months", "12 months"},
         {{0.15, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.75, 0.8, 0.85, 0.9, 0.95, 1.0}}},
        {"TabBM",
         {},
         {"coefficient"},
         {"class 0", "class 1", "class 2", "class 3", "class 4", "class 5", "class 6", "class 7", "class 8", "class 9",
          "class 10", "class 11", "class 12", "class 13", "class M"},
         {{2.3, 1.55, 1.4, 1.0, 0.95, 0.9, 0.85, 0.8, 0.75, 0.7, 0.65, 0.6, 0.55, 0.5, 2.45}}},
        {"TabKlass",
         {15},
         {"past class 0", "past class 1", "past class 2", "past class 3", "past class 4", "past class 5",
          "past class 6", "past class 7", "past class 8", "past class 9", "past class 10", "past class 11",
          "past class 12", "past class 13", "past class M"},
         {"0 claims", "1 claim", "2 claims", "3 claims"},
         {
             {1, M, M, M},
             {2, M, M, M},
             {3, 1, M, M},
             {4, 1, M, M},
             {5, 2, M, M},
             {6, 3, 1, M},
             {7, 4, 1, M},
             {8, 4, 1, M},
             {9, 5, 2, M},
             {10, 5, 2, 1},
             {11, 6, 2, 1},
             {12, 6, 2, 1},
             {13, 6, 2, 1},
             {13, 7, 2, 1},
             {0, M, M, M},
         }},
    };
    return tariff;
}

// The vehicle categories, in the order of TabK1's columns, as
// vehicle_categories.txt beside this file writes them. The runs of blanks are
// part of the texts.
const std::vector<std::string> &VehicleCategories();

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
