// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// UTF-8 read and written character for character, and a text box's edits
// kept to whole characters: nothing the box does leaves half of a surrogate
// pair in the text.
#include <string>

#include "check.h"
#include "toolkit/rules/unicode_text.h"

namespace {

// Checks UTF-8 decoding and encoding, then the rules that keep UTF-16 edits on character
// boundaries. The edit tests share kBoy, whose units are a at 0, the boy's pair at 1 and 2, and b
// at 3, so offset 2 falls inside the pair and 4 is the end. Ranges are written start..end with the
// end excluded, and an empty range is a cursor.
std::string Row(const char *what, tk::TextRange r)
{
    return std::string(what) + ": " + std::to_string(r.start) + ".." + std::to_string(r.end);
}

// "a", a boy (U+1F466, two units), "b".
const std::u16string kBoy = u"a\U0001F466b";

}  // namespace

TEST(Utf8IsReadCharacterForCharacter)
{
    struct Case {
        const char *what;
        std::string utf8;
        std::u32string chars;
    };
    // The number of U+FFFD marks is part of what is expected: the two bytes of the overlong form
    // give two, while the three bytes of the encoded surrogate give one.
    const Case cases[] = {
        {"ASCII", "Beta", U"Beta"},
        {"Cyrillic", "Київ", U"Київ"},
        {"outside the BMP", "a\xF0\x9F\x91\xA6", U"a\U0001F466"},
        {"a byte order mark is a character", "\xEF\xBB\xBFx", U"\uFEFFx"},
        {"a stray continuation byte", "a\x80z", U"a\uFFFDz"},
        {"a sequence cut short", "a\xD0z", U"a\uFFFDz"},
        {"an overlong form", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"an encoded surrogate", "\xED\xA0\x80", U"\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD"},
    };
    for (const Case &c : cases) {
        CHECK_EQ(std::string(c.what) + (tk::DecodeUtf8(c.utf8) == c.chars ? ": read" : ": misread"),
                 std::string(c.what) + ": read");
        // Only input that decoded without a replacement can be encoded back to the same bytes,
        // since U+FFFD no longer tells which bytes it stood for.
        if (c.chars.find(U'\uFFFD') == std::u32string::npos)
            CHECK_EQ(tk::EncodeUtf8(c.chars), c.utf8);
    }
    // Three characters but four units, as the boy needs a surrogate pair.
    CHECK_EQ(tk::Utf16Length(U"a\U0001F466b"), 4);
    CHECK_EQ(tk::Utf16Length(U"Київ"), 4);
}

TEST(EditsTakeWholeCharacters)
{
    struct Case {
        const char *what;
        tk::TextRange selected, whole, backspace, del;
    };
    // A selection is first widened to whole characters, and if it is then not empty both keys take
    // just that: 2..2 becomes 1..3. A cursor on a boundary takes one neighbour instead, so from 3
    // backspace gives 1..3 and delete 3..4; at either end of the text the key facing outwards gets
    // an empty range.
    const Case cases[] = {
        {"the cursor after the boy", {3, 3}, {3, 3}, {1, 3}, {3, 4}},
        {"the cursor before the boy", {1, 1}, {1, 1}, {0, 1}, {1, 3}},
        {"the cursor between its halves", {2, 2}, {1, 3}, {1, 3}, {1, 3}},
        {"a selection ending inside it", {0, 2}, {0, 3}, {0, 3}, {0, 3}},
        {"a selection starting inside it", {2, 4}, {1, 4}, {1, 4}, {1, 4}},
        {"at the start", {0, 0}, {0, 0}, {0, 0}, {0, 1}},
        {"at the end", {4, 4}, {4, 4}, {3, 4}, {4, 4}},
    };
    for (const Case &c : cases) {
        CHECK_EQ(Row(c.what, tk::WholeCharacters(kBoy, c.selected)), Row(c.what, c.whole));
        CHECK_EQ(Row(c.what, tk::BackspaceRange(kBoy, c.selected)), Row(c.what, c.backspace));
        CHECK_EQ(Row(c.what, tk::DeleteRange(kBoy, c.selected)), Row(c.what, c.del));
    }
}

TEST(LoneHalvesGo)
{
    struct Case {
        const char *what;
        std::u16string text;
        int cursor;
        std::u16string whole;
        int cursorAfter;
    };
    // The literals are split before "b" because b is a hex digit and would otherwise be read as
    // part of the escape. A half removed before the cursor pulls it back, 2 to 1, while one
    // removed after it leaves it at 1.
    const Case cases[] = {
        {"a whole pair stays", kBoy, 3, kBoy, 3},
        {"the first half left by a backspace",
         u"a\xD83D"
         u"b",
         2, u"ab", 1},
        {"the second half left by a delete",
         u"a\xDC66"
         u"b",
         1, u"ab", 1},
        {"halves the wrong way round", u"\xDC66\xD83D", 2, u"", 0},
        {"nothing to take", u"Київ", 4, u"Київ", 4},
    };
    for (const Case &c : cases) {
        // The call changes the cursor in place, so it gets a copy of the constant case's value,
        // which is read only afterwards.
        int cursor = c.cursor;
        const std::u16string whole = tk::WithoutLoneHalves(c.text, cursor);
        CHECK_EQ(std::string(c.what) + (whole == c.whole ? ": whole" : ": not whole"), std::string(c.what) + ": whole");
        CHECK_EQ(std::string(c.what) + ": cursor " + std::to_string(cursor),
                 std::string(c.what) + ": cursor " + std::to_string(c.cursorAfter));
    }
}
