// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The item a list's text names (exact, ignoring case) and what a typed text
// completes to (its beginning, ignoring case, a typed Cyrillic look-alike
// matching its Latin letter too), written as the item's own text.
#include <string>
#include <vector>

#include "check.h"
#include "toolkit/rules/list_text.h"

namespace {

// Runs tables of cases through three text rules: finding an item by its whole text, completing a
// typed beginning, and telling typed characters from control characters. The two lists here feed
// the first two rules, and the tables name an expected item by its zero-based position, so
// inserting or moving an item shifts the expected numbers. Item order is itself under test:
// "alpine" at 3 and "ALPINE" at 6 differ only in case, and the earlier one has to win. Each loop
// compares labelled strings, so a mismatch carries the name of its case.
const std::vector<std::string> kItems = {
    "Зона 1     м. Київ", "Зона 2     міста", "Alpha", "alpine", "Beta", "Їжак", "ALPINE",
};

// Some of the calculator's own items: vehicle categories by Latin code, the
// kinds of insured in Cyrillic.
const std::vector<std::string> kCategories = {
    "A1    Мотоцикли та моторолери  до 300 см",
    "B1    Легкові автомобілі       до 1600 см",
    "B2    Легкові автомобілі       від 1600 см (включно) - 2000 см",
    "C1    Вантажні автомобілі     вантажопідйом. до 2 тонн (включно)",
    "E     Причепи до вантажних автомобілів",
    "Страхувальник - юридична особа, приватний підприємець (ПП)",
    "Страхувальник - фізична особа",
    "Ірина",
    "\U0001F466 хлопчик",
};

// The same label goes on both sides of a comparison, so only the number can make the two strings
// differ.
std::string Row(const char *what, int index)
{
    return std::string(what) + ": " + std::to_string(index);
}

}  // namespace

TEST(TheTextNamesTheFirstItemEqualToItIgnoringCase)
{
    struct Case {
        const char *what, *text;
        int index;
    };
    // An index of -1 means that no item matches. Blanks count as characters: "Beta " is not
    // "Beta", and one blank in place of the five in item 0 finds nothing.
    const Case cases[] = {
        {"the exact text", "Beta", 4},
        {"Latin in other case", "bETA", 4},
        {"of two items equal but for case, the first", "ALPINE", 3},
        {"Cyrillic in other case", "ЗОНА 1     М. КИЇВ", 0},
        {"the narrow Cyrillic о, as a paste may bring it", "Зᲂна 1     м. Київ", 0},
        {"the Ukrainian ї in other case", "їЖАК", 5},
        {"a trailing blank matters", "Beta ", -1},
        {"the runs of blanks matter", "Зона 1 м. Київ", -1},
        {"a beginning is no match", "Alp", -1},
        {"the empty text", "", -1},
    };
    for (const Case &c : cases)
        CHECK_EQ(Row(c.what, tk::IndexOfText(kItems, c.text)), Row(c.what, c.index));
    // A set or pasted text is matched exactly: a look-alike is another letter.
    CHECK_EQ(tk::IndexOfText(kCategories, "В1    Легкові автомобілі       до 1600 см"), -1);
    // The same text with a Latin B is found at 1, so the first letter alone made the lookup above
    // fail.
    CHECK_EQ(tk::IndexOfText(kCategories, "B1    Легкові автомобілі       до 1600 см"), 1);
}

TEST(ATypedTextCompletesToTheItemsOwnText)
{
    // The items are held by reference, which is sound because both lists have static storage and
    // outlive the table.
    struct Case {
        const char *what;
        const std::vector<std::string> &items;
        const char *typed;
        int index;         // -1: no completion
        int selectedFrom;  // UTF-16 units
    };
    // The look-alike rule works one way: a typed Cyrillic В2 reaches the Latin B2 at 2, but a
    // typed Latin Ctp does not reach the Cyrillic item at 5.
    const Case cases[] = {
        {"a letter completes to the first item beginning with it", kItems, "A", 2, 1},
        {"ignoring case, the first such item wins over an exact-case later one", kItems, "al", 2, 2},
        {"a longer beginning moves on to a later item", kItems, "alpi", 3, 4},
        {"Cyrillic, ignoring case", kItems, "зона 2", 1, 6},
        {"the Ukrainian ї matches Ї", kItems, "їж", 5, 2},
        {"a text no item begins with", kItems, "xyz", -1, 0},
        {"a whole item in other case is written as the item", kItems, "BETA", 4, 4},
        {"a text longer than every item", kItems, "Betamax", -1, 0},
        {"nothing typed", kItems, "", -1, 0},
        {"a Cyrillic В typed for the Latin B", kCategories, "В2", 2, 2},
        {"a small Cyrillic в too", kCategories, "в1", 1, 2},
        {"a Cyrillic С for the Latin C", kCategories, "С1", 3, 2},
        {"a Cyrillic Е for the Latin E", kCategories, "Е ", 4, 2},
        {"a Cyrillic word still completes to itself", kCategories, "Стр", 5, 3},
        {"... and on to the later item", kCategories, "страхувальник - ф", 6, 17},
        {"a Latin letter does not match a Cyrillic look-alike", kCategories, "Ctp", -1, 0},
        {"a Cyrillic І is no look-alike here", kCategories, "Іри", 7, 3},
        {"a Latin I does not match a Cyrillic І", kCategories, "Iри", -1, 0},
        {"the typed part counts UTF-16 units", kCategories, "\U0001F466 х", 8, 4},
    };
    for (const Case &c : cases) {
        const auto completion = tk::CompletionOf(c.items, c.typed);
        CHECK_EQ(Row(c.what, completion ? completion->index : -1), Row(c.what, c.index));
        // A missing completion must not be dereferenced, and an expected -1 cast to std::size_t
        // would index far past the list. The selectedFrom of a case without a completion is
        // therefore not compared.
        if (!completion || c.index < 0)
            continue;
        CHECK_EQ(completion->text, c.items[static_cast<std::size_t>(c.index)]);
        // The selection starts where the typed part ends, counted in UTF-16 units: the boy takes
        // two, the blank one and х one, which gives 4.
        CHECK_EQ(Row(c.what, completion->selectedFrom), Row(c.what, c.selectedFrom));
    }
}

TEST(ATypedCharacterIsNoControlCharacter)
{
    struct Case {
        const char *what, *text;
        bool typed;
    };
    // The C1 control U+0085 takes two bytes in UTF-8, as ж does, so the length of the text cannot
    // tell them apart; the decoded character has to decide.
    const Case cases[] = {
        {"a letter", "a", true},
        {"a Cyrillic letter", "ж", true},
        {"a blank", " ", true},
        {"a character outside the BMP", "\U0001F466", true},
        {"nothing", "", false},
        {"a backspace", "\b", false},
        {"a return", "\r", false},
        {"a tab", "\t", false},
        {"an escape", "\x1B", false},
        {"a delete", "\x7F", false},
        {"a C1 control", "\xC2\x85", false},
    };
    for (const Case &c : cases)
        CHECK_EQ(std::string(c.what) + (tk::IsTypedCharacter(c.text) ? ": typed" : ": not typed"),
                 std::string(c.what) + (c.typed ? ": typed" : ": not typed"));
}
