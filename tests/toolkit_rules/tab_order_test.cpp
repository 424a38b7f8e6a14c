// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Tab and Shift+Tab walk the window's order past the controls that cannot take
// the focus, wrapping at the ends; a control hidden or disabled while it has
// the focus hands it on to the next one.
#include <string>
#include <vector>

#include "check.h"
#include "toolkit/rules/tab_order.h"

namespace {

// One character a control of the order: 'o' can take the focus, '-' cannot
// (hidden, disabled).
std::vector<bool> Order(const std::string &controls)
{
    std::vector<bool> can;
    for (char c : controls)
        can.push_back(c == 'o');
    return can;
}

enum class Move { First, Tab, ShiftTab, Leaving };

struct FocusCase {
    const char *name;
    const char *order;
    Move move;
    int from;
    int expected;
};

const FocusCase kCases[] = {
    // clang-format off
    {"the window's first focus",                    "oooo", Move::First,    -1,  0},
    {"the first focus past a hidden first",         "--oo", Move::First,    -1,  2},
    {"no first focus where none can take it",       "----", Move::First,    -1, -1},
    {"no first focus in an empty order",            "",     Move::First,    -1, -1},
    {"Tab to the next",                             "oooo", Move::Tab,       1,  2},
    {"Tab past the hidden and disabled",            "oo--o", Move::Tab,      1,  4},
    {"Tab wraps from the last to the first",        "oooo", Move::Tab,       3,  0},
    {"Tab wraps past a hidden first",               "-ooo", Move::Tab,       3,  1},
    {"Tab stays on the only one",                   "-o--", Move::Tab,       1,  1},
    {"Tab from outside the order to the first",     "-oo-", Move::Tab,      -1,  1},
    {"Tab where none can take it",                  "----", Move::Tab,      -1, -1},
    {"Tab from a control hidden meanwhile",         "o-o",  Move::Tab,       1,  2},
    {"Shift+Tab to the one before",                 "oooo", Move::ShiftTab,  2,  1},
    {"Shift+Tab past the hidden and disabled",      "o--oo", Move::ShiftTab, 3,  0},
    {"Shift+Tab wraps from the first to the last",  "oooo", Move::ShiftTab,  0,  3},
    {"Shift+Tab wraps past a hidden last",          "ooo-", Move::ShiftTab,  0,  2},
    {"Shift+Tab from outside the order to the last", "-oo-", Move::ShiftTab, -1,  2},
    {"hidden: to the next",                         "o-oo", Move::Leaving,   1,  2},
    {"hidden: past the next, disabled too",         "o--o", Move::Leaving,   1,  3},
    {"hidden last: wraps to the first",             "oo-",  Move::Leaving,   2,  0},
    {"hidden: never back to itself",                "-o-",  Move::Leaving,   1, -1},
    {"hidden: the window keeps the focus",          "---",  Move::Leaving,   1, -1},
    {"hidden outside the order: to the first",      "-oo",  Move::Leaving,  -1,  1},
    // clang-format on
};

int Apply(const FocusCase &c)
{
    const std::vector<bool> order = Order(c.order);
    switch (c.move) {
    case Move::First: return tk::FirstInTabOrder(order);
    case Move::Tab: return tk::NextInTabOrder(order, c.from, true);
    case Move::ShiftTab: return tk::NextInTabOrder(order, c.from, false);
    case Move::Leaving: return tk::FocusAfterLeaving(order, c.from);
    }
    return -2;
}

}  // namespace

TEST(FocusMovesAlongTheTabOrder)
{
    for (const FocusCase &c : kCases)
        CHECK_EQ(std::string(c.name) + ": " + std::to_string(Apply(c)),
                 std::string(c.name) + ": " + std::to_string(c.expected));
}
