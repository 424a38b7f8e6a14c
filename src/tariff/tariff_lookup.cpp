// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tariff/tariff_lookup.h"

#include "tariff/tariff_tables.h"

namespace tariff {

double K1Value(int tip, int category)
{
    return category != -1 ? TabK1[tip][category] : 0;
}

Range K2Range(int tip, int zone, Limit limit)
{
    if (zone == -1)
        return {};
    Range range{TabK2[tip][0][zone], TabK2[tip][1][zone]};
    if (limit == Limit::Limit50000)
        range.min = TabK2Lim50[zone];
    if (limit == Limit::Limit75000)
        range.min = TabK2Lim75[zone];
    return range;
}

Range K3Range(int tip, int insured)
{
    return insured != -1 ? Range{TabK3[tip][0][insured], TabK3[tip][1][insured]} : Range{};
}

Range K4Range(int tip, int experience)
{
    return experience != -1 ? Range{TabK4[tip][0][experience], TabK4[tip][1][experience]} : Range{};
}

Range K5Range(int tip, int persons)
{
    if (persons == -1)
        return {tip == 0 ? 1.0 : 0.0, 0};
    // Rows 0 and 1 hold the one value of types I and II, rows 2 and 3 the
    // ends of type III's range.
    if (tip == 2)
        return {TabK5[2][persons], TabK5[3][persons]};
    return {TabK5[tip][persons], TabK5[tip][persons]};
}

std::optional<double> K6Value(int tip, int history)
{
    if (history == -1)
        return std::nullopt;
    return TabK6[tip][history];
}

double K7Value(int term)
{
    return TabK7[term];
}

}  // namespace tariff
