// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A script line read into its action, without a window: the action as JSON,
// or the line found malformed; and which typed characters a keyboard types.
#include <string>

#include "check.h"
#include "driver/json.h"
#include "driver/keyboard_text.h"
#include "driver/script_line.h"

namespace {

// One row of the reading test: a script line and the exact JSON text it must give, so key order
// and spacing count as well as the values.
struct Read {
    const char *line;
    const char *action;  // the action as JSON; "" for a line that asks for nothing
};

// clang-format off
const Read readLines[] = {
    {"", ""},
    {"   \t ", ""},
    {"# a comment", ""},
    {"  #click Tip1", ""},
    {"date 2026-03-01", R"({"action": "date", "date": "2026-03-01"})"},
    {"date 2024-02-29", R"({"action": "date", "date": "2024-02-29"})"},
    {"decimal .", R"({"action": "decimal", "decimal": "."})"},
    {"start", R"({"action": "start"})"},
    {"click Tip1", R"({"action": "click", "control": "Tip1"})"},
    {"\tclick   Tip1 \r", R"({"action": "click", "control": "Tip1"})"},
    {"press BMOFF", R"({"action": "press", "control": "BMOFF"})"},
    {"rclick LK234", R"({"action": "rclick", "control": "LK234"})"},
    {"key Pension space", R"({"action": "key", "control": "Pension", "key": "space"})"},
    {"key VuplatuE down", R"({"action": "key", "control": "VuplatuE", "key": "down"})"},
    {"pick K2_CB 0", R"({"action": "pick", "control": "K2_CB", "item": 0})"},
    {"pick K1_CB 11", R"({"action": "pick", "control": "K1_CB", "item": 11})"},
    {"pick K1_CB 999999999", R"({"action": "pick", "control": "K1_CB", "item": 999999999})"},
    {R"(paste K2_CB "Зона 1     м. Київ")", R"({"action": "paste", "control": "K2_CB", "text": "Зона 1     м. Київ"})"},
    {R"(paste K2_CB   "a\tb\n\"c\"\\"  )", R"({"action": "paste", "control": "K2_CB", "text": "a\tb\n\"c\"\\"})"},
    {R"(paste K2_CB "")", R"({"action": "paste", "control": "K2_CB", "text": ""})"},
    {R"(type K6_CB "\t\t\t ")", R"({"action": "type", "control": "K6_CB", "text": "\t\t\t "})"},
    {R"(type K2_CB "a\ud83d\udc66\bb")", R"({"action": "type", "control": "K2_CB", "text": "a👦\bb"})"},
    {"arrow KlassUD next", R"({"action": "arrow", "control": "KlassUD", "direction": "next"})"},
    {"arrow UpDownK2 prev", R"({"action": "arrow", "control": "UpDownK2", "direction": "prev"})"},
    {"dump", R"({"action": "dump"})"},
    {"close", R"({"action": "close"})"},
    // The names are the window's to know: any word reads as one.
    {"click Tip4", R"({"action": "click", "control": "Tip4"})"},
    {"pick Tip1 0", R"({"action": "pick", "control": "Tip1", "item": 0})"},
};
// clang-format on

struct Refused {
    const char *why;
    // The line exactly as it is handed to the reader; rows with bad bytes or a raw tab use
    // ordinary literals, so the bytes themselves arrive and not their escapes.
    std::string line;
};

// Many rows sit just past a limit that readLines accepts: 999999999 is read there and 1000000000
// is refused here; 2024 has a 29 February, while 2100, divisible by 100 but not by 400, has none.
// The overlong bytes C0 B1 would decode to the digit 1 in a lax decoder and pass as Tip1, and ED
// A0 80 would decode to the surrogate U+D800.
const Refused malformedLines[] = {
    {"an unknown action", "frobnicate Tip1"},
    {"an action in capitals", "CLICK Tip1"},
    {"a missing control name", "click"},
    {"a word too many", "click Tip1 twice"},
    {"a word too few", "key Pension"},
    {"a key that is not space, up or down", "key Pension enter"},
    {"an arrow that is neither next nor prev", "arrow KlassUD up"},
    {"start with a word more", "start now"},
    {"dump with a word more", "dump all"},
    {"a month that does not exist", "date 2026-13-01"},
    {"a day that does not exist", "date 2026-02-30"},
    {"29 February of a common year", "date 2100-02-29"},
    {"a date in another form", "date 01.03.2026"},
    {"a date without its day", "date 2026-03"},
    {"a separator neither comma nor full stop", "decimal ;"},
    {"a separator of two characters", "decimal ,,"},
    {"pick with a plus sign", "pick K2_CB +1"},
    {"pick a negative index", "pick K2_CB -1"},
    {"pick minus zero", "pick K2_CB -0"},
    {"pick with a leading zero", "pick K2_CB 03"},
    {"pick with a number and more", "pick K2_CB 1x"},
    {"pick an index that is not a number", "pick K2_CB first"},
    {"pick an index of ten digits", "pick K2_CB 1000000000"},
    {"pick without an index", "pick K2_CB"},
    {"TEXT without quotes", "paste K2_CB Зона"},
    {"TEXT unterminated", "paste K2_CB \"Зона 1"},
    {"TEXT followed by more", "paste K2_CB \"a\" \"b\""},
    {"TEXT missing", "type K2_CB"},
    {"TEXT with an unknown escape", R"(paste K2_CB "\q")"},
    {"TEXT with a raw tab", "paste K2_CB \"a\tb\""},
    {"TEXT with a lone high surrogate", R"(paste K2_CB "\ud800")"},
    {"TEXT with a lone low surrogate", R"(type K2_CB "\udc00")"},
    {"TEXT with a high surrogate before a letter", R"(paste K2_CB "\ud83d\u0041")"},
    {"TEXT with a short unicode escape", R"(paste K2_CB "\u41")"},
    {"bytes that are not UTF-8", "paste K2_CB \"\xff\xfe\""},
    {"an overlong form", "click Tip\xc0\xb1"},
    {"a UTF-8 surrogate", "click Tip\xed\xa0\x80"},
};

// A character and whether KeyboardTypes must accept it. It is a char32_t so that one outside the
// BMP is a single value and not a surrogate pair.
struct Typed {
    const char *what;
    char32_t c;
    bool typed;
};

// The rows stand on both sides of each boundary: 009F is refused and 00A0 typed, E05D refused and
// E05E typed, FFFD typed and FFFE refused. Among the controls, Tab, line feed, carriage return and
// Backspace are the ones expected to type. The rows for unassigned characters depend on the
// Unicode version of the table: bringing the table up to Unicode 15 turns the answer for 1F6DC.
const Typed characters[] = {
    {"a Latin letter", U'a', true},
    {"a Cyrillic letter", U'ї', true},
    {"the space bar", U' ', true},
    {"Tab", U'\t', true},
    {"Return as a line feed", U'\n', true},
    {"Return as a carriage return", U'\r', true},
    {"Backspace", U'\b', true},
    {"NUL, a control", 0x0000, false},
    {"Escape, a control no TEXT types", 0x001B, false},
    {"form feed, a control", 0x000C, false},
    {"DEL, a control", 0x007F, false},
    {"NEL, a C1 control", 0x0085, false},
    {"the last C1 control", 0x009F, false},
    {"the no-break space after the controls", 0x00A0, true},
    {"the soft hyphen, a format character", 0x00AD, true},
    {"unassigned in the Greek block", 0x0378, false},
    {"the zero width joiner, a format character", 0x200D, true},
    {"the line separator", 0x2028, true},
    {"the first noncharacter of the Arabic block", 0xFDD0, false},
    {"the last noncharacter of the Arabic block", 0xFDEF, false},
    {"the byte order mark, a format character", 0xFEFF, true},
    {"the replacement character", 0xFFFD, true},
    {"U+FFFE, a noncharacter", 0xFFFE, false},
    {"U+FFFF, a noncharacter", 0xFFFF, false},
    {"the first private use character: a key of WebDriver", 0xE000, false},
    {"the last key of WebDriver", 0xE05D, false},
    {"private use after WebDriver's keys", 0xE05E, true},
    {"private use at the end of its block", 0xF8FF, true},
    {"a character outside the BMP", 0x1F466, true},
    {"a character of Unicode 15, newer than the table", 0x1F6DC, false},
    {"U+1FFFF, a noncharacter", 0x1FFFF, false},
    {"unassigned in plane 5", 0x50000, false},
    {"private use in plane 15", 0xF0000, true},
    {"U+10FFFF, a noncharacter", 0x10FFFF, false},
};

}  // namespace

// Checks the error before the action, so a line refused by mistake shows its reason and not just a
// missing action.
TEST(LinesReadIntoTheirActions)
{
    for (const Read &r : readLines) {
        const driver::ScriptLine read = driver::ReadScriptLine(r.line);
        // The line stands on both sides of the comparison, so a mismatch names its row; the two
        // agree only when the error is empty.
        CHECK_EQ(std::string(r.line) + " -> " + read.error, std::string(r.line) + " -> ");
        // A line that asks for nothing has no action to turn into JSON, so it becomes "" and
        // matches the empty string in its row.
        CHECK_EQ(std::string(r.line) + " -> " + (read.action ? driver::ActionJson(*read.action) : ""),
                 std::string(r.line) + " -> " + r.action);
    }
}

// Looks at the outcome of a refusal, not at the wording of the error, so messages can change
// without touching the table.
TEST(MalformedLinesSayWhy)
{
    for (const Refused &r : malformedLines) {
        const driver::ScriptLine read = driver::ReadScriptLine(r.line);
        CHECK_EQ(std::string(r.why) + (read.Malformed() ? ": malformed" : ": read"),
                 std::string(r.why) + ": malformed");
        // A refused line must carry no action either; otherwise a caller that looks only at the
        // action would perform a line read halfway.
        CHECK_EQ(std::string(r.why) + (read.action ? ": an action" : ": no action"),
                 std::string(r.why) + ": no action");
    }
}

// Asks about each character by itself; the next test checks the same rule at work inside a whole
// TEXT.
TEST(AKeyboardTypesAssignedCharactersAndItsKeys)
{
    for (const Typed &t : characters)
        CHECK_EQ(std::string(t.what) + (driver::KeyboardTypes(t.c) ? ": typed" : ": left out"),
                 std::string(t.what) + (t.typed ? ": typed" : ": left out"));
}

// Whatever TEXT holds, `type` keeps what a keyboard types, in order; a paste
// keeps the whole text.
TEST(TypeKeepsOnlyWhatAKeyboardTypes)
{
    const std::string line =
        R"("a\u0378b\ufdd0c\ud83f\udfffd\udbff\udfffe\u0000f\u001b\u0085\ue000g\u00adh\ud83d\udc66")";
    const driver::ScriptLine typed = driver::ReadScriptLine("type K2_CB " + line);
    CHECK(typed.action.has_value());
    // The letters a to h show that what surrounds a dropped character survives in order. The soft
    // hyphen and U+1F466 stay because a keyboard types them; the unassigned character, the
    // noncharacters, the controls and U+E000 go.
    CHECK_EQ(typed.action ? typed.action->text : "", std::string("abcdefg\u00adh\U0001F466"));
    // The same TEXT under the other action, so any difference in the result comes from the action
    // and not from the decoding.
    const driver::ScriptLine pasted = driver::ReadScriptLine("paste K2_CB " + line);
    CHECK(pasted.action.has_value());
    // The expected text comes from Unquote, so this shows that paste drops nothing, not that the
    // escapes are decoded correctly; the reading test compares decoded text with literals.
    CHECK(pasted.action && pasted.action->text == driver::Unquote(line));
}
