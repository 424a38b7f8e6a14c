// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// One line of the driver's script language, read into the action it asks
// for. Reading needs no window and no platform: every driver, and every test
// that writes actions, reads its lines here; what is done with an action is
// theirs (driver/script.h performs it on the window).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace driver {

enum class Verb { Date, Decimal, Start, Click, Press, RightClick, Key, Pick, Paste, Type, Arrow, Dump, Close };
enum class Key { Space, Up, Down };
enum class Direction { Next, Prev };  // a spinner's right or upper arrow, or its left or lower one

struct Date {
    int year = 0, month = 0, day = 0;
};

// What a line asks for. Only the members of its verb are set.
struct Action {
    Verb verb = Verb::Dump;
    std::string control;  // click, press, rclick, key, pick, paste, type, arrow: the control's name
    Key key = Key::Space;
    int item = 0;      // pick: the item's index, from 0
    std::string text;  // paste: the text; type: the characters a keyboard types of it, in order
    Direction direction = Direction::Next;
    Date date;
    char decimal = ',';
};

// A line read: an action, nothing (a blank line or a comment), or why the
// line is malformed.
struct ScriptLine {
    std::optional<Action> action;
    std::string error;

    bool Malformed() const { return !error.empty(); }
};

// Reads one line, without its line feed. Only what the line itself says is
// checked here: whether its control exists and is of a kind the action fits,
// and whether the list has the item, are for whoever has the window.
ScriptLine ReadScriptLine(std::string_view line);

// The action as one JSON object, its verb as the line writes it:
// {"action": "pick", "control": "K2_CB", "item": 0}.
std::string ActionJson(const Action &action);

// The verb as a line writes it ("rclick" for Verb::RightClick).
const char *VerbWord(Verb verb);

}  // namespace driver
