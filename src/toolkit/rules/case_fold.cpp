// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/rules/case_fold.h"

#include <algorithm>

#include "toolkit/rules/unicode_text.h"

namespace tk {

// Folds single characters through a table of pairs, and whole texts by decoding them and folding
// each character. The binary search needs the table sorted by `from` in ascending order.
extern const CaseFoldPair kCaseFolds[];
extern const int kCaseFoldCount;

char32_t FoldCase(char32_t c)
{
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
    const CaseFoldPair *end = kCaseFolds + kCaseFoldCount;
    const CaseFoldPair *at =
        std::lower_bound(kCaseFolds, end, c, [](const CaseFoldPair &pair, char32_t key) { return pair.from < key; });
    // lower_bound stops at the first pair not below c, which may belong to a later character.
    return at != end && at->from == c ? at->to : c;
}

std::u32string FoldCase(std::string_view utf8)
{
    std::u32string folded = DecodeUtf8(utf8);
    for (char32_t &c : folded)
        c = FoldCase(c);
    return folded;
}

bool SameTextIgnoringCase(std::string_view a, std::string_view b)
{
    return FoldCase(a) == FoldCase(b);
}

}  // namespace tk
