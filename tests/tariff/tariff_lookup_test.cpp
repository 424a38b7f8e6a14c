// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What the tariff gives each coefficient for a contract type and a choice,
// the choice that matches no item (-1) included; no window needed.
#include <cstdio>
#include <optional>
#include <string>

#include "check.h"
#include "tariff/tariff_lookup.h"
#include "tariff/tariff_tables.h"

namespace {

using tariff::Limit;

// The contract types serve as row numbers from 0, and None stands for a list in which no item is
// chosen.
constexpr int I = 0, II = 1, III = 2, None = -1;

// Expected ends of a range for a type and a choice, where choice is the item's position in its
// list, counted from 0.
struct RangeCase {
    const char *name;
    int tip, choice;
    double min, max;
};

// As RangeCase, with the liability limit as a third input, since K2 depends on it too.
struct ZoneCase {
    const char *name;
    int tip, zone;
    Limit limit;
    double min, max;
};

// A single expected value. An empty value means the lookup gives none at all, which is a different
// result from 0.0.
struct ValueCase {
    const char *name;
    int tip, choice;
    std::optional<double> value;
};

// clang-format off
const ValueCase k1[] = {
    {"type I, B1",                     I,   2,    0.71},
    {"type II, B2: the B of type II",  II,  3,    1.41},
    {"type III, D2",                   III, 9,    3.58},
    {"type III, F",                    III, 11,   0.27},
    {"no category: 0",                 I,   None, 0.0},
    {"no category under type II: 0",   II,  None, 0.0},
};

// A raised limit replaces only the minimum. Type III in zone 5 has 0.5 to 0.8 at 25 500; at 50 000
// the minimum becomes 0.65 and the maximum stays 0.8. Where the raised value equals that maximum,
// as 1.2 in zone 3 at 75 000, both ends are the same.
const ZoneCase k2[] = {
    {"type III, zone 1",                    III, 0,    Limit::Limit25500, 1.5,  1.8},
    {"type I, zone 5",                      I,   4,    Limit::Limit25500, 0.5,  0.8},
    {"type II, zone 5: as every zone",      II,  4,    Limit::Limit25500, 1.5,  1.8},
    // A raised limit: its value, whatever the type, and the maximum of 25 500.
    {"type III, 50 000, zone 5",            III, 4,    Limit::Limit50000, 0.65, 0.8},
    {"type II, 50 000, zone 5",             II,  4,    Limit::Limit50000, 0.65, 1.8},
    {"type II, 50 000, zone 1",             II,  0,    Limit::Limit50000, 1.73, 1.8},
    {"type I, 75 000, zone 1",              I,   0,    Limit::Limit75000, 1.8,  1.8},
    {"type III, 75 000, zone 3",            III, 2,    Limit::Limit75000, 1.2,  1.2},
    {"type III, 75 000, zone 4",            III, 3,    Limit::Limit75000, 1.0,  1.0},
    {"no zone: 0",                          III, None, Limit::Limit25500, 0.0,  0.0},
    {"no zone under a raised limit: 0",     I,   None, Limit::Limit75000, 0.0,  0.0},
};

// The -1.0 here is a value held in the tariff for a choice that was made. It is not the index
// None, for which both ends are 0.0.
const RangeCase k3[] = {
    {"type II, legal entity: not offered",  II,  0,    -1.0, -1.0},
    {"type II, natural person",             II,  1,    1.1,  1.2},
    {"type I, natural person: 1 alone",     I,   1,    1.0,  1.0},
    {"type III, legal entity",              III, 0,    1.1,  1.2},
    {"no kind of insured: 0",               III, None, 0.0,  0.0},
    {"no kind of insured under type II: 0", II,  None, 0.0,  0.0},
};

// The same choice is tried under two types: 3 to 10 years gives 1.0 alone for type II but 1.2 to
// 1.5 for type I.
const RangeCase k4[] = {
    {"type II, 3 to 10 years: 1 alone", II,  2,    1.0, 1.0},
    {"type I, 3 to 10 years",           I,   2,    1.2, 1.5},
    {"type III, over 10 years",         III, 3,    0.9, 1.0},
    {"type II, 1 to 3 years",           II,  1,    1.0, 1.1},
    {"type III, under a year",          III, 0,    1.2, 1.5},
    {"no experience: 0",                I,   None, 0.0, 0.0},
};

const RangeCase k5[] = {
    {"type III, 3-5 persons",                  III, 2,    1.2, 1.4},
    {"type III, two persons",                  III, 1,    1.0, 1.1},
    {"type III, one person: 1 alone",          III, 0,    1.0, 1.0},
    {"type I, 3-5 persons: 1 alone",           I,   2,    1.0, 1.0},
    {"type II, two persons: 1 alone",          II,  1,    1.0, 1.0},
    {"type I, none: 1, no choice",             I,   None, 1.0, 0.0},
    {"type II, none: 0",                       II,  None, 0.0, 0.0},
    {"type III, none: 0",                      III, None, 0.0, 0.0},
};

// With nothing chosen the expected result is no value, unlike K1, where the same situation gives
// 0.0.
const ValueCase k6[] = {
    {"type I, none",             I,   0,    1.0},
    {"type III, present",        III, 1,    2.0},
    {"type II, present",         II,  1,    2.0},
    {"nothing chosen: no value", II,  None, std::nullopt},
};

// The term alone decides K7, so the type column is a filler 0 that the test never passes on.
// Position 0 is 15 days, which makes position n stand for n months: 7 gives 0.75.
const ValueCase k7[] = {
    {"15 days",   0,  0, 0.15},
    {"1 month",   0,  1, 0.2},
    {"7 months",  0,  7, 0.75},
    {"11 months", 0, 11, 0.95},
    {"12 months", 0, 12, 1.0},
};
// clang-format on

// The very double: a coefficient must be the cell, not a neighbour of it.
std::string Exactly(std::optional<double> x)
{
    // The word "none" keeps a missing value apart from 0.0 when the two are compared as text.
    return x ? check::Show(*x) : "none";
}

// Expected and actual results are both turned into text here and compared as strings, so a failed
// comparison carries the case's name and both ends of the range.
std::string Shown(const char *name, const tariff::Range &range)
{
    return std::string(name) + ": " + Exactly(range.min) + " … " + Exactly(range.max);
}

// Chosen for single values. A braced pair such as {c.min, c.max} cannot form an optional double,
// so it goes to the Range overload.
std::string Shown(const char *name, std::optional<double> value)
{
    return std::string(name) + ": " + Exactly(value);
}

// The constructor of filled runs during static initialisation, so the tables are filled before the
// test bodies look anything up in them.
struct Filled {
    Filled() { FillTariffTables(); }
} filled;

}  // namespace

TEST(K1ByCategory)
{
    for (const ValueCase &c : k1)
        CHECK_EQ(Shown(c.name, tariff::K1Value(c.tip, c.choice)), Shown(c.name, c.value));
}

// Each case passes its own limit, so ordinary and raised limits share one loop.
TEST(K2ByZoneAndLimit)
{
    for (const ZoneCase &c : k2)
        CHECK_EQ(Shown(c.name, tariff::K2Range(c.tip, c.zone, c.limit)), Shown(c.name, {c.min, c.max}));
}

TEST(K3ByKindOfInsured)
{
    for (const RangeCase &c : k3)
        CHECK_EQ(Shown(c.name, tariff::K3Range(c.tip, c.choice)), Shown(c.name, {c.min, c.max}));
}

TEST(K4ByExperience)
{
    for (const RangeCase &c : k4)
        CHECK_EQ(Shown(c.name, tariff::K4Range(c.tip, c.choice)), Shown(c.name, {c.min, c.max}));
}

TEST(K5ByPersons)
{
    for (const RangeCase &c : k5)
        CHECK_EQ(Shown(c.name, tariff::K5Range(c.tip, c.choice)), Shown(c.name, {c.min, c.max}));
}

// Comparing through the optional overload lets the case without a value pass only when the lookup
// also returns none.
TEST(K6ByHistory)
{
    for (const ValueCase &c : k6)
        CHECK_EQ(Shown(c.name, tariff::K6Value(c.tip, c.choice)), Shown(c.name, c.value));
}

TEST(K7ByTerm)
{
    for (const ValueCase &c : k7)
        CHECK_EQ(Shown(c.name, tariff::K7Value(c.choice)), Shown(c.name, c.value));
}
