// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/rules/list_text.h"

#include "toolkit/rules/case_fold.h"
#include "toolkit/rules/unicode_text.h"

namespace tk {

// Matches a text against the items in two ways: IndexOfText wants the whole text equal once
// folded, CompletionOf only the item's beginning, with look-alikes allowed. Both scan from the
// front, so the earliest of several matches wins.
int IndexOfText(const std::vector<std::string> &items, std::string_view text)
{
    const std::u32string folded = FoldCase(text);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (FoldCase(items[i]) == folded)
            return static_cast<int>(i);
    return -1;
}

char32_t LatinLookAlike(char32_t c)
{
    switch (c) {
    case U'А': return U'A';
    case U'В': return U'B';
    case U'Е': return U'E';
    case U'К': return U'K';
    case U'М': return U'M';
    case U'Н': return U'H';
    case U'О': return U'O';
    case U'Р': return U'P';
    case U'С': return U'C';
    case U'Т': return U'T';
    case U'Х': return U'X';
    case U'а': return U'a';
    case U'в': return U'b';
    case U'е': return U'e';
    case U'к': return U'k';
    case U'м': return U'm';
    case U'н': return U'h';
    case U'о': return U'o';
    case U'р': return U'p';
    case U'с': return U'c';
    case U'т': return U't';
    case U'х': return U'x';
    default: return 0;
    }
}

namespace {

// Whether the item begins with the typed characters, each folded, a
// Cyrillic look-alike matching its Latin letter as well.
bool BeginsAsTyped(const std::u32string &item, const std::u32string &typed)
{
    // Folding maps one character to one, so lengths can be compared unfolded and position i means
    // the same place in both texts.
    if (typed.size() > item.size())
        return false;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const char32_t shown = FoldCase(item[i]);
        // Only the typed side is converted: a typed Cyrillic В matches an item's Latin B, but a
        // typed Latin B does not match an item's Cyrillic В.
        const char32_t latin = LatinLookAlike(typed[i]);
        if (FoldCase(typed[i]) != shown && !(latin && FoldCase(latin) == shown))
            return false;
    }
    return true;
}

}  // namespace

std::optional<Completion> CompletionOf(const std::vector<std::string> &items, std::string_view typed)
{
    const std::u32string chars = DecodeUtf8(typed);
    // An empty text begins every item, so without this check the first item would be completed.
    if (chars.empty())
        return std::nullopt;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::u32string item = DecodeUtf8(items[i]);
        // The selection offset is measured on the item's own characters, since its text replaces
        // the typed one.
        if (BeginsAsTyped(item, chars))
            return Completion{static_cast<int>(i), items[i],
                              Utf16Length(std::u32string_view(item).substr(0, chars.size()))};
    }
    return std::nullopt;
}

bool IsTypedCharacter(std::string_view text)
{
    const std::u32string chars = DecodeUtf8(text);
    if (chars.empty())
        return false;
    // Only the first character decides; the ranges refused are the controls below 0x20 and 0x7F to
    // 0x9F.
    const char32_t c = chars.front();
    return !(c < 0x20 || (c >= 0x7F && c < 0xA0));
}

}  // namespace tk
