// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Which item a drop-down list's text names, and what a typed text completes
// to.
//
// A text names the first item equal to it ignoring letter case (simple case
// folding): a pasted or typed text, or one set by code, alike.
//
// Completion is kinder to the keyboard: a typed Cyrillic letter that looks
// like a Latin one (А В Е К М Н О Р С Т Х, either case) also matches that
// Latin letter, since a Ukrainian layout types those for the Latin codes of
// the items ("В2" with a Cyrillic В completes "B2 ..."). A completion writes
// the item's own text, its letters and case, so that the text then names the
// item exactly; the part after what was typed is selected, so that the next
// key replaces it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tk {

// The first item equal to the text ignoring case; -1 when none is.
int IndexOfText(const std::vector<std::string> &items, std::string_view text);

// The Latin letter a Cyrillic one looks like; 0 for any other character.
char32_t LatinLookAlike(char32_t c);

struct Completion {
    int index = -1;        // the item completed to
    std::string text;      // the list's text now: the item's
    int selectedFrom = 0;  // where the selected rest begins, in UTF-16 units
};
// What the typed text completes to: the first item that begins with it,
// ignoring case and taking a Cyrillic look-alike for its Latin letter too;
// nothing when no item does, or the text is empty.
std::optional<Completion> CompletionOf(const std::vector<std::string> &items, std::string_view typed);

// Whether a key's text is a character typed into the box (completion
// follows it), not a control character.
bool IsTypedCharacter(std::string_view text);

}  // namespace tk
