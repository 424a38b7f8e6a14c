// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The characters a keyboard can type: the one rule by which every driver
// types a script's TEXT, so that all of them type the same keys.
#pragma once

#include <string>
#include <string_view>

namespace driver {

// True for Tab, Return (a line feed or a carriage return) and Backspace,
// which are keys, and for every character that Unicode assigns and that is
// not a control; false for the other controls (C0, DEL, C1), for
// noncharacters and unassigned code points, and for U+E000 to U+E05D, which
// WebDriver's key input reads as its own keys (Shift, Enter, F1...).
bool KeyboardTypes(char32_t c);

// TEXT, well-formed UTF-8, with every character a keyboard cannot type left out.
std::string KeyboardText(std::string_view text);

}  // namespace driver
