// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A contract as a person enters it into the window, and the coefficients the
// tariff gives for it.
#pragma once

#include <string>

#include <QMetaType>

#include "expected_payment.h"
#include "support/calculator.h"

// Where a coefficient stands in its range: the minimum that a choice gives,
// the maximum button, or so many clicks on the right arrow from the minimum.
struct InRange {
    static constexpr int ToMax = -1;
    int up = 0;
};

struct Contract {
    int type = 2;  // 0, 1, 2: I, II, III
    // The item of the category list, or under type II the box A … F (0 … 5);
    // -1: none chosen.
    int category = -1;
    // Items of the zone, insured, experience, persons and history lists; -1: none picked.
    int zone = -1, insured = -1, experience = -1, persons = -1, history = -1;
    int term = 12;  // 0: 15 days, 1 … 12 months
    int limit = 0;  // 0: 25 500, 1: 50 000, 2: 75 000
    InRange k2{}, k3{}, k4{}, k5{};
    bool benefit = false;
    int discount = 0;  // the discount button 0 … 3
    // Arrows of the bonus-malus panel: on the past class (positive up, negative
    // down) and up on the claims paid.
    int pastClassSteps = 0;
    int claims = 0;
};
Q_DECLARE_METATYPE(Contract)

// Enters the contract with real input events, in the order a person would:
// type, term, limit, lists, range adjustments, benefit, discount, panel.
// Returns what could not be done (a control hidden or disabled), or "".
std::string Enter(test::Calculator &calc, const Contract &c);

// The coefficients the tariff gives for the contract.
expected::Factors FactorsOf(const Contract &c);

// A short description, for row names and failure messages.
std::string Describe(const Contract &c);
