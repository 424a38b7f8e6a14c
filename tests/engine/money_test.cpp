// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The money routines: half-up rounding to a fraction, and the text of an amount.
#include <cstdio>
#include <string>

#include "check/check.h"
#include "kernel/money.h"

namespace {

// One call of Round and the double it must return. The expected values follow the same rule as
// HalfUpUnits in the tests' own working.
struct Rounding {
    const char *name;
    // Parts in a whole: 100 rounds to kopecks, 1000 to thousandths, 1 to whole units.
    int units;
    // Both are stored as the nearest double, so a decimal that looks like an exact half may lie
    // slightly to either side of it. The row names say which side where it matters.
    double x, rounded;
};

// For negative x the digit is counted upwards from the floor: -2,4 has floor -3 and digit 6,
// giving -2, while -2,6 has digit 4 and stays at -3.
const Rounding roundings[] = {
    {"12,5 kopecks, exactly a half: up", 100, 0.125, 0.13},
    {"1,125: a half, up where half-even would go down", 100, 1.125, 1.13},
    {"1234,625: a half, up", 100, 1234.625, 1234.63},
    {"10,375: a half, up", 100, 10.375, 10.38},
    {"145,745 stored above the half: up", 100, 145.745, 145.75},
    {"2,675 stored below the half: its hundredfold becomes the half, up", 100, 2.675, 2.68},
    // Stored further below: the hundredfold stays below the half, but its
    // tenfold, made a double, is the half's first digit 5.
    {"0,145 stored below the half: the tenfold decides, up", 100, 0.145, 0.15},
    {"1,035 stored below the half: the tenfold decides, up", 100, 1.035, 1.04},
    {"1,005 stays below the half: down", 100, 1.005, 1.0},
    {"0,124: down", 100, 0.124, 0.12},
    {"0,1249: only the first digit after the kopecks counts", 100, 0.1249, 0.12},
    {"0,126: up", 100, 0.126, 0.13},
    {"an amount in kopecks stays", 100, 279.39, 279.39},
    {"a whole amount stays", 100, 12.0, 12.0},
    {"zero", 100, 0.0, 0.0},
    {"thousandths: 0,705 stays", 1000, 0.705, 0.705},
    {"thousandths: 0,0005 up", 1000, 0.0005, 0.001},
    {"thousandths: 1,2345 stored below the half, up", 1000, 1.2345, 1.235},
    {"thousandths: 1,79 stays", 1000, 1.79, 1.79},
    {"negative half kopeck: towards plus infinity", 100, -0.125, -0.12},
    {"negative half of a unit: 0", 100, -0.005, 0.0},
    {"whole units: -1,5 gives -1", 1, -1.5, -1.0},
    {"whole units: -2,4 gives -2", 1, -2.4, -2.0},
    {"whole units: -2,6 gives -3", 1, -2.6, -3.0},
    {"negative past the half: down", 100, -0.126, -0.13},
};

struct AmountText {
    const char *name;
    char separator;
    // No amount here has more than two decimals, so these rows test only the writing, not the
    // rounding.
    double amount;
    const char *text;
};

const AmountText amountTexts[] = {
    {"whole: two zeros added", ',', 12.0, "12,00"},
    {"one decimal: a zero added", ',', 12.5, "12,50"},
    {"two decimals: as is", ',', 0.07, "0,07"},
    {"thousands are not grouped", ',', 1234.5, "1234,50"},
    {"millions are not grouped", ',', 1234567.89, "1234567,89"},
    {"zero", ',', 0.0, "0,00"},
    {"an amount of the window", ',', 279.39, "279,39"},
    {"full stop: whole", '.', 12.0, "12.00"},
    {"full stop: one decimal", '.', 12.5, "12.50"},
    {"full stop: two decimals", '.', 0.07, "0.07"},
    {"full stop: thousands are not grouped", '.', 1234.5, "1234.50"},
    {"full stop: a round million", '.', 1000000.0, "1000000.00"},
};

}  // namespace

TEST(RoundIsHalfUpToTheFraction)
{
    for (const Rounding &r : roundings) {
        // The same prefix goes on both sides of the comparison, so only the results can differ and
        // a mismatch names its row. The results are compared as text, so check::Show must write
        // different doubles differently.
        const std::string row =
            std::string(r.name) + ": Round(" + std::to_string(r.units) + ", " + check::Show(r.x) + ") = ";
        // The very double is compared: a kopeck must not be off by its last bit.
        CHECK_EQ(row + check::Show(engine::Round(r.units, r.x)), row + check::Show(r.rounded));
    }
}

TEST(AnAmountHasTwoDecimals)
{
    // The separator is passed with each call, so rows with a comma and a full stop can follow one
    // another without any setting to restore.
    for (const AmountText &a : amountTexts)
        CHECK_EQ(std::string(a.name) + ": " + engine::DoubleToStr(a.amount, a.separator),
                 std::string(a.name) + ": " + a.text);
}
