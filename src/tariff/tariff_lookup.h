// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What the tariff gives each coefficient for a choice, as plain functions of
// the contract type and the choice: the cells of the tables that coefficient
// selection reads, and what a choice that matches no item gives instead.
//
// `tip` is the contract type index (0 = I, 1 = II, 2 = III); a choice is the
// position of the item in its list, -1 when the list's text matches none.
// The tables must have been filled (FillTariffTables).
#pragma once

#include <optional>

namespace tariff {

// The latched property liability limit.
enum class Limit { Limit25500, Limit50000, Limit75000 };

// A coefficient's two ends, the minimum first; equal when the tariff gives
// one value. A value of -1 marks a choice the tariff does not offer.
struct Range {
    double min = 0, max = 0;
};

// K1 by vehicle category; 0 when none is chosen.
double K1Value(int tip, int category);

// K2 by zone. Under a raised limit the minimum is that limit's value, which
// does not depend on the type, and the maximum stays that of the range of
// 25 500. Both 0 when no zone is chosen.
Range K2Range(int tip, int zone, Limit limit);

// K3 by kind of insured, K4 by driving experience; both ends 0 when none is chosen.
Range K3Range(int tip, int insured);
Range K4Range(int tip, int experience);

// K5 by the persons named: one value under types I and II, a range under
// III. With none chosen the minimum is 1 under type I, which offers no
// choice of persons, and 0 under the others; the maximum 0.
Range K5Range(int tip, int persons);

// K6 by the history of fraud or recourse; none when nothing is chosen.
std::optional<double> K6Value(int tip, int history);

// K7 by the term: 0 for 15 days, 1 to 12 for the months.
double K7Value(int term);

}  // namespace tariff
