// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Letter case, one rule on every platform: Unicode's simple case folding,
// which maps each character to one character ("Ä" and "ä" to "ä", the narrow
// "ᲂ" to "о"), so that texts compare as a person reads them whatever the
// system's own comparison does.
#pragma once

#include <string>
#include <string_view>

namespace tk {

struct CaseFoldPair {
    char32_t from, to;
};

// The Unicode version the folding follows ("15.0.0").
extern const char kCaseFoldVersion[];

// The character's simple case folding; itself when it has none.
char32_t FoldCase(char32_t c);
// Each character of a UTF-8 text folded.
std::u32string FoldCase(std::string_view utf8);
// Equal once both are folded: the same text ignoring letter case.
bool SameTextIgnoringCase(std::string_view a, std::string_view b);

}  // namespace tk
