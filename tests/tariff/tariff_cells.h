// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Every coefficient cell of the tariff tables, named as the code indexes it,
// for tests that look at all of them.
#pragma once

#include <string>
#include <vector>

#include "tariff/tariff_tables.h"

namespace test {

struct TariffCell {
    std::string name;  // "TabK3[1][0][0]"
    double value;
};

inline std::vector<TariffCell> TariffCells()
{
    std::vector<TariffCell> cells;
    auto add = [&cells](std::string name, const std::vector<int> &at, double value) {
        for (int i : at)
            name += "[" + std::to_string(i) + "]";
        cells.push_back({name, value});
    };
    add("Base", {}, Base);
    for (int t = 0; t < 3; ++t)
        for (int c = 0; c < 12; ++c)
            add("TabK1", {t, c}, TabK1[t][c]);
    for (int t = 0; t < 3; ++t)
        for (int e = 0; e < 2; ++e) {
            for (int z = 0; z < 5; ++z)
                add("TabK2", {t, e, z}, TabK2[t][e][z]);
            for (int k = 0; k < 2; ++k)
                add("TabK3", {t, e, k}, TabK3[t][e][k]);
            for (int x = 0; x < 4; ++x)
                add("TabK4", {t, e, x}, TabK4[t][e][x]);
        }
    for (int z = 0; z < 5; ++z) {
        add("TabK2Lim50", {z}, TabK2Lim50[z]);
        add("TabK2Lim75", {z}, TabK2Lim75[z]);
    }
    for (int r = 0; r < 4; ++r)
        for (int p = 0; p < 3; ++p)
            add("TabK5", {r, p}, TabK5[r][p]);
    for (int t = 0; t < 3; ++t)
        for (int h = 0; h < 2; ++h)
            add("TabK6", {t, h}, TabK6[t][h]);
    for (int i = 0; i < 13; ++i)
        add("TabK7", {i}, TabK7[i]);
    for (int k = 0; k < 15; ++k)
        add("TabBM", {k}, TabBM[k]);
    return cells;
}

}  // namespace test
