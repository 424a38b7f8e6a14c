// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/rules/unicode_text.h"

#include <algorithm>

namespace tk {

namespace {

// Converts between UTF-8 bytes, code points and UTF-16 positions, and fits UTF-16 ranges to whole
// surrogate pairs so that an edit does not split one. Decoding and encoding both put U+FFFD in
// place of what is no character, so bad input never stops them. BackspaceRange and DeleteRange
// pass their range through WholeCharacters first and add a character only when it is still empty.
// No state is kept between calls.
constexpr char32_t kReplacement = 0xFFFD;

bool High(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool Low(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Whether the position stands between the halves of a pair.
bool Inside(std::u16string_view text, int at)
{
    return at > 0 && at < static_cast<int>(text.size()) && High(text[at - 1]) && Low(text[at]);
}

}  // namespace

std::u32string DecodeUtf8(std::string_view utf8)
{
    std::u32string text;
    text.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // Length 0 marks a byte that cannot lead: a continuation byte, 0xC0 and 0xC1, which could
        // only begin overlong forms, and 0xF5 upwards, past U+10FFFF. With those two gone, the
        // check below needs no case for length 2.
        int length = lead < 0x80                   ? 1
                     : lead >= 0xC2 && lead < 0xE0 ? 2
                     : lead >= 0xE0 && lead < 0xF0 ? 3
                     : lead >= 0xF0 && lead < 0xF5 ? 4
                                                   : 0;
        char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        int taken = 1;
        for (; length > 1 && taken < length && i + taken < utf8.size(); ++taken) {
            const auto next = static_cast<unsigned char>(utf8[i + taken]);
            if ((next & 0xC0) != 0x80)
                break;
            // Each continuation byte adds six bits: E2 82 AC starts as 2, becomes 0x82, then
            // 0x20AC.
            c = (c << 6) | (next & 0x3F);
        }
        const bool whole = length > 0 && taken == length;
        // Overlong forms, surrogates and code points past U+10FFFF are no characters.
        const bool valid = whole && !(length == 3 && c < 0x800) && !(length == 4 && (c < 0x10000 || c > 0x10FFFF)) &&
                           !(c >= 0xD800 && c <= 0xDFFF);
        text.push_back(valid ? c : kReplacement);
        // A sequence cut short gives one U+FFFD for its lead and the continuation bytes read; the
        // byte that broke it is read again as a lead. So E2 82 41 becomes U+FFFD and A.
        i += whole || taken > 1 ? taken : 1;
    }
    return text;
}

std::string EncodeUtf8(std::u32string_view text)
{
    std::string utf8;
    utf8.reserve(text.size());
    for (char32_t c : text) {
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = kReplacement;
        if (c < 0x80) {
            utf8.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            utf8.push_back(static_cast<char>(0xC0 | (c >> 6)));
            utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            utf8.push_back(static_cast<char>(0xE0 | (c >> 12)));
            utf8.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            utf8.push_back(static_cast<char>(0xF0 | (c >> 18)));
            utf8.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return utf8;
}

int Utf16Length(std::u32string_view text)
{
    int length = 0;
    for (char32_t c : text)
        length += c >= 0x10000 ? 2 : 1;
    return length;
}

TextRange WholeCharacters(std::u16string_view text, TextRange range)
{
    const int size = static_cast<int>(text.size());
    range.start = std::clamp(std::min(range.start, range.end), 0, size);
    range.end = std::clamp(std::max(range.start, range.end), 0, size);
    // An empty range inside a pair grows to the whole pair: with a pair in units 0 and 1, {1, 1}
    // becomes {0, 2}.
    if (Inside(text, range.start))
        --range.start;
    if (Inside(text, range.end))
        ++range.end;
    return range;
}

TextRange BackspaceRange(std::u16string_view text, TextRange range)
{
    range = WholeCharacters(text, range);
    // The start is no longer inside a pair here, so the two units before it are either a whole
    // character or not a pair at all. After one letter and a pair, {3, 3} becomes {1, 3}; a lone
    // half counts as one unit.
    if (range.start == range.end && range.start > 0)
        range.start -= range.start >= 2 && High(text[range.start - 2]) && Low(text[range.start - 1]) ? 2 : 1;
    return range;
}

TextRange DeleteRange(std::u16string_view text, TextRange range)
{
    range = WholeCharacters(text, range);
    const int size = static_cast<int>(text.size());
    // At the end of the text the range stays empty and nothing is removed.
    if (range.start == range.end && range.end < size)
        range.end += range.end + 1 < size && High(text[range.end]) && Low(text[range.end + 1]) ? 2 : 1;
    return range;
}

std::u16string WithoutLoneHalves(std::u16string_view text, int &cursor)
{
    std::u16string whole;
    whole.reserve(text.size());
    int movedCursor = cursor;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool pairs = High(text[i]) && i + 1 < text.size() && Low(text[i + 1]);
        if (pairs) {
            whole.push_back(text[i]);
            whole.push_back(text[++i]);
        } else if (High(text[i]) || Low(text[i])) {
            // Compared with the cursor as given, since i counts units of the original text. With
            // lone halves at 0 and 2, a cursor of 3 ends at 1; compared with the moved cursor, the
            // second half would be missed.
            if (static_cast<int>(i) < cursor)
                --movedCursor;
        } else {
            whole.push_back(text[i]);
        }
    }
    cursor = movedCursor;
    return whole;
}

}  // namespace tk
