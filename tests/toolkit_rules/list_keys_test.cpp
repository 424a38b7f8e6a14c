// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What each key does in a drop-down list, with its popup closed and open;
// the step from one item to the next; the wheel's steps.
#include <string>

#include "check.h"
#include "toolkit/rules/list_keys.h"

namespace {

using tk::ListAction;
using tk::ListKey;

// The action's numeric value is the index into names, so the order here must follow the enum; a
// new action needs its name added, or the index would run past the array.
std::string Shown(const char *what, tk::ListKeyMeaning m)
{
    static const char *const names[] = {"none", "step", "move", "open", "close", "pick"};
    return std::string(what) + ": " + names[static_cast<int>(m.action)] + " " + std::to_string(m.by);
}

}  // namespace

// Each key is asked twice, with the popup closed and then open, with 5 as the number of visible
// rows. A page moves by one row less than that, hence the 4 in the rows, so one row stays in view
// as a reference. Empty braces stand for the default meaning, in which the list does nothing with
// the key.
TEST(EachKeyMeansOneThingClosedAndOpen)
{
    struct Case {
        const char *what;
        ListKey key;
        bool alt;
        tk::ListKeyMeaning closed, open;
    };
    const Case cases[] = {
        {"Up", ListKey::Up, false, {ListAction::Step, -1}, {ListAction::Move, -1}},
        {"Down", ListKey::Down, false, {ListAction::Step, +1}, {ListAction::Move, +1}},
        {"Page Up", ListKey::PageUp, false, {}, {ListAction::Move, -4}},
        {"Page Down", ListKey::PageDown, false, {}, {ListAction::Move, +4}},
        {"Alt+Up", ListKey::Up, true, {ListAction::Open}, {ListAction::Close}},
        {"Alt+Down", ListKey::Down, true, {ListAction::Open}, {ListAction::Close}},
        {"F4", ListKey::F4, false, {ListAction::Open}, {ListAction::Close}},
        {"Alt+F4 is still F4 to the list", ListKey::F4, true, {ListAction::Open}, {ListAction::Close}},
        {"Enter", ListKey::Enter, false, {}, {ListAction::Pick}},
        {"Escape", ListKey::Escape, false, {}, {ListAction::Close}},
        {"any other key is the text box's", ListKey::Other, false, {}, {}},
    };
    for (const Case &c : cases) {
        CHECK_EQ(Shown(c.what, tk::MeaningOfKey(c.key, c.alt, false, 5)), Shown(c.what, c.closed));
        CHECK_EQ(Shown(c.what, tk::MeaningOfKey(c.key, c.alt, true, 5)), Shown(c.what, c.open));
    }
    // A page is at least one row.
    CHECK_EQ(Shown("one row", tk::MeaningOfKey(ListKey::PageDown, false, true, 1)),
             Shown("one row", {ListAction::Move, 1}));
}

// The index -1 means no item. A step is cut to the range 0 to count - 1, so from 2 a step of 9
// among 5 items ends at 4. With no items there is no valid index, and the answer stays -1.
TEST(AStepStaysWithinTheItems)
{
    struct Case {
        const char *what;
        int at, by, count, to;
    };
    const Case cases[] = {
        {"down from the first", 0, 1, 5, 1},
        {"up from the second", 1, -1, 5, 0},
        {"up from the first stays", 0, -1, 5, 0},
        {"down from the last stays", 4, 1, 5, 4},
        {"a page past the end stops at the last", 2, 9, 5, 4},
        {"a page past the start stops at the first", 2, -9, 5, 0},
        {"down from no item goes to the first", -1, 1, 5, 0},
        {"up from no item goes to the first too", -1, -1, 5, 0},
        {"no items, no item", -1, 1, 0, -1},
    };
    for (const Case &c : cases)
        CHECK_EQ(std::string(c.what) + ": " + std::to_string(tk::SteppedItem(c.at, c.by, c.count)),
                 std::string(c.what) + ": " + std::to_string(c.to));
}

// A full notch is 120 units, and a negative turn, towards the user, gives a positive step down the
// list. Turns of -40 reach -120 at the third, which gives one step; -180 gives one step and leaves
// -60, which the next -60 completes.
TEST(TheWheelStepsByWholeTurnsAddedUp)
{
    struct Case {
        const char *what;
        std::vector<int> turns, steps;
    };
    const std::vector<Case> cases = {
        {"a notch towards the user goes down the list", {-120}, {1}},
        {"a notch away goes up", {120}, {-1}},
        {"two notches at once are two steps", {-240}, {2}},
        {"a touchpad's small turns add up", {-40, -40, -40, -40}, {0, 0, 1, 0}},
        {"turns back and forth cancel out", {-60, 60, -60}, {0, 0, 0}},
        {"what is left over counts towards the next", {-180, -60}, {1, 1}},
    };
    for (const Case &c : cases) {
        // Made anew for each case, because it carries the unfinished part of a turn from call to
        // call.
        tk::WheelSteps wheel;
        std::vector<int> steps;
        for (int turn : c.turns)
            steps.push_back(wheel.Turn(turn));
        CHECK_EQ(std::string(c.what) + ": " + check::Show(steps), std::string(c.what) + ": " + check::Show(c.steps));
    }
    // Without Forget the two turns would add up to -200 and give a step; after it the second -100
    // starts from zero and falls short of a notch.
    tk::WheelSteps wheel;
    wheel.Turn(-100);
    wheel.Forget();
    CHECK_EQ(wheel.Turn(-100), 0);
}
