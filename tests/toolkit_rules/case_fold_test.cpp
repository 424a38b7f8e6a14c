// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Letter case as Unicode's simple case folding has it, the same on every
// platform: letters that a system's own comparison may not fold (the narrow
// Cyrillic "ᲂ", the Kelvin sign) fold here, and no letter folds to two.
#include <string>

#include "check.h"
#include "toolkit/rules/case_fold.h"
#include "toolkit/rules/unicode_text.h"

namespace tk {
// The table is declared here so that a test can walk its rows directly. The array has no bound in
// this declaration, so its length must come from kCaseFoldCount; sizeof would not compile.
extern const CaseFoldPair kCaseFolds[];
extern const int kCaseFoldCount;
}  // namespace tk

namespace {

// Turns one code point into UTF-8, so that a failed check prints the letter itself.
std::string Shown(char32_t c)
{
    return tk::EncodeUtf8(std::u32string(1, c));
}

}  // namespace

// The description is put in front of both sides of the comparison, so a failure names its case.
// Rows whose two letters are equal check that a letter without a simple folding comes back
// unchanged.
TEST(EachLetterFoldsToItsSmallForm)
{
    struct Case {
        const char *what;
        char32_t letter, folded;
    };
    const Case cases[] = {
        {"Latin capital", U'A', U'a'},
        {"Latin small stays", U'z', U'z'},
        {"a digit stays", U'1', U'1'},
        {"Ukrainian Ї", U'Ї', U'ї'},
        {"Ukrainian Ґ", U'Ґ', U'ґ'},
        {"Ukrainian Є", U'Є', U'є'},
        {"Ukrainian І", U'І', U'і'},
        {"Cyrillic capital Я", U'Я', U'я'},
        {"the narrow Cyrillic о", U'\u1C82', U'о'},
        {"the Cyrillic rounded ve", U'\u1C80', U'в'},
        {"the Kelvin sign", U'\u212A', U'k'},
        {"Greek final sigma", U'ς', U'σ'},
        {"a title-case digraph", U'ǅ', U'ǆ'},
        {"the capital sharp s, simply", U'ẞ', U'ß'},
        {"the sharp s stays one letter", U'ß', U'ß'},
        {"dotted capital I has only a Turkic or full folding", U'İ', U'İ'},
        {"Deseret, outside the BMP", U'\U00010400', U'\U00010428'},
        {"Adlam, the last block folded", U'\U0001E900', U'\U0001E922'},
        {"the last code point stays", U'\U0010FFFF', U'\U0010FFFF'},
    };
    for (const Case &c : cases)
        CHECK_EQ(std::string(c.what) + ": " + Shown(tk::FoldCase(c.letter)),
                 std::string(c.what) + ": " + Shown(c.folded));
}

// Looks up each row's from through FoldCase and counts the hits. A search that missed the first or
// last row, or a table out of the order the search needs, would leave the count short.
TEST(EveryRowOfTheTableIsFound)
{
    int found = 0;
    for (int i = 0; i < tk::kCaseFoldCount; ++i)
        found += tk::FoldCase(tk::kCaseFolds[i].from) == tk::kCaseFolds[i].to;
    CHECK_EQ(found, tk::kCaseFoldCount);
    // Without this an empty or truncated table would pass, since 0 found equals 0 rows.
    CHECK(tk::kCaseFoldCount > 1400);
}

// Runs over each value from 0 to 0x10FFFF. If one letter folded to a second that itself folded to
// a third, the first and second would compare as different although they belong together.
TEST(FoldingTwiceChangesNothing)
{
    int unstable = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c)
        unstable += tk::FoldCase(tk::FoldCase(c)) != tk::FoldCase(c);
    CHECK_EQ(unstable, 0);
}

// Only case is ignored: blanks, and letters of another script that look alike, still count.
// Folding is one letter to one, so "straße" stays six letters long and cannot equal the seven of
// "STRASSE".
TEST(TextsCompareIgnoringCase)
{
    struct Case {
        const char *what, *a, *b;
        bool same;
    };
    const Case cases[] = {
        {"a zone in capitals", "ЗОНА 1     М. КИЇВ", "Зона 1     м. Київ", true},
        {"a zone with the narrow о", "Зᲂна 1     м. Київ", "Зона 1     м. Київ", true},
        {"Latin in other case", "bETA", "Beta", true},
        {"the Ukrainian ї in other case", "Їжак", "їЖАК", true},
        {"a Latin i is not a Cyrillic one", "Наявність", "Наявнiсть", false},
        {"a trailing blank matters", "Beta ", "Beta", false},
        {"runs of blanks matter", "Зона 1 м. Київ", "Зона 1     м. Київ", false},
        {"a Cyrillic look-alike is another letter", "В1", "B1", false},
        {"the sharp s is not two letters", "straße", "STRASSE", false},
        {"both empty", "", "", true},
    };
    for (const Case &c : cases)
        CHECK_EQ(std::string(c.what) + (tk::SameTextIgnoringCase(c.a, c.b) ? ": same" : ": differ"),
                 std::string(c.what) + (c.same ? ": same" : ": differ"));
}
