// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "driver/script_line.h"

#include <cstdio>
#include <iterator>
#include <vector>

#include "driver/json.h"
#include "driver/keyboard_text.h"

namespace driver {

namespace {

// Reads one line of the script language into an Action, and writes an Action out as JSON.
// ReadScriptLine checks the encoding, splits the line into words, finds the verb by the first word
// and then checks the arguments that verb takes. Each refusal goes through Malformed, directly or
// by way of Want, and carries a reason in place of an action. ActionJson goes from Action to text
// with the same word tables, so a verb, key or direction is spelled alike in both directions.
struct VerbName {
    Verb verb;
    const char *word;
    bool needsControl;
};

// Both ReadScriptLine and VerbWord search this table: a verb left out could not be read and would
// be written as an empty word. The flag makes ReadScriptLine demand a second word and store it as
// the control's name.
const VerbName verbs[] = {
    {Verb::Date, "date", false},   {Verb::Decimal, "decimal", false}, {Verb::Start, "start", false},
    {Verb::Click, "click", true},  {Verb::Press, "press", true},      {Verb::RightClick, "rclick", true},
    {Verb::Key, "key", true},      {Verb::Pick, "pick", true},        {Verb::Paste, "paste", true},
    {Verb::Type, "type", true},    {Verb::Arrow, "arrow", true},      {Verb::Dump, "dump", false},
    {Verb::Close, "close", false},
};

// The position is the meaning: ReadScriptLine casts the index to Key and ActionJson casts it back,
// so the order must match the values of Key.
const char *const keyWords[] = {"space", "up", "down"};
// Tied to the values of Direction by position in the same way.
const char *const directionWords[] = {"next", "prev"};

// The carriage return counts as a blank so that a line ending in CR LF, of which getline removes
// only the LF, does not grow an extra word.
bool Blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// The words are views into the line and last only as long as its text does. Runs of blanks give no
// empty words, so the first character of a word can be read without a check.
std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && Blank(line[i]))
            ++i;
        std::size_t j = i;
        while (j < line.size() && !Blank(line[j]))
            ++j;
        if (j > i)
            words.push_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

std::string Quoted(std::string_view word)
{
    return "`" + std::string(word) + "`";
}

// A line that cannot be read, with why.
ScriptLine Malformed(std::string why)
{
    return {std::nullopt, std::move(why)};
}

ScriptLine Want(const std::string &form)
{
    return Malformed("want `" + form + "`");
}

std::optional<Date> ReadDate(std::string_view text)
{
    // Gives -1 at the first character that is not a digit. The range checks below refuse that like
    // any number under 1, so 2024-0x-10 fails on its month.
    const auto digits = [&](std::size_t from, std::size_t count) {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    // Must come before the calls to digits, which index the text without looking at its length.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const Date date{digits(0, 4), digits(5, 2), digits(8, 2)};
    static const int monthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2000 is a leap year, being divisible by 400; 1900 is not, being divisible by 100 only.
    const bool leap = date.year % 4 == 0 && (date.year % 100 != 0 || date.year % 400 == 0);
    // The month is tested before it indexes monthDays, and the order of the || operands keeps that
    // index between 0 and 11. The table gives February 29 days, so the 29th is checked once more
    // against the year.
    if (date.year < 1 || date.month < 1 || date.month > 12 || date.day < 1 || date.day > monthDays[date.month - 1] ||
        (date.month == 2 && date.day == 29 && !leap))
        return std::nullopt;
    return date;
}

// Plain decimal digits: no sign, no leading zero.
std::optional<int> ReadIndex(std::string_view digits)
{
    // Nine digits make at most 999999999, which fits a 32-bit int, so the sum below cannot
    // overflow. A lone 0 passes, 07 does not.
    if (digits.empty() || digits.size() > 9 || (digits.size() > 1 && digits[0] == '0'))
        return std::nullopt;
    int index = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        index = index * 10 + (c - '0');
    }
    return index;
}

// The TEXT argument: everything after the first two words, as a JSON string.
std::optional<std::string> ReadText(std::string_view line)
{
    // Walks the raw line and not the split words, because blanks inside the quotes belong to the
    // text: type NAME "a  b" must keep both spaces. With no third word the rest is empty, and
    // Unquote refuses it.
    std::size_t at = 0;
    for (int word = 0; word < 2; ++word) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
            ++at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t')
            ++at;
    }
    return Unquote(line.substr(at));
}

// The index of WORD in WORDS, or -1.
template <std::size_t N>
int IndexOf(const char *const (&words)[N], std::string_view word)
{
    for (std::size_t i = 0; i < N; ++i)
        if (word == words[i])
            return static_cast<int>(i);
    return -1;
}

}  // namespace

const char *VerbWord(Verb verb)
{
    for (const VerbName &v : verbs)
        if (v.verb == verb)
            return v.word;
    return "";
}

// The result has one of three shapes: an action, an error, or neither for a line with nothing to
// run. Callers must tell the last two apart.
ScriptLine ReadScriptLine(std::string_view line)
{
    // Comes first because KeyboardText decodes without checking, and because names and words from
    // the line end up in messages and JSON.
    if (!ValidUtf8(line))
        return Malformed("the line is not UTF-8");
    const std::vector<std::string_view> words = Words(line);
    // Only the first word is looked at, so a comment may be indented but cannot follow an action:
    // start #x is refused for its second word.
    if (words.empty() || words[0][0] == '#')
        return {};

    const VerbName *verb = nullptr;
    for (const VerbName &v : verbs)
        if (words[0] == v.word)
            verb = &v;
    if (!verb)
        return Malformed("unknown action " + Quoted(words[0]));
    Action action;
    action.verb = verb->verb;
    if (verb->needsControl) {
        // The switch below counts words per verb, but the name is taken before that, so its
        // presence is checked here.
        if (words.size() < 2)
            return Malformed(Quoted(words[0]) + " needs a control name");
        action.control = words[1];
    }

    switch (action.verb) {
    case Verb::Date: {
        if (words.size() != 2)
            return Want("date YYYY-MM-DD");
        const auto date = ReadDate(words[1]);
        if (!date)
            return Malformed("not a date YYYY-MM-DD: " + std::string(words[1]));
        action.date = *date;
        break;
    }
    case Verb::Decimal:
        if (words.size() != 2)
            return Want("decimal C");
        if (words[1] != "," && words[1] != ".")
            return Malformed("the decimal separator is `,` or `.`");
        action.decimal = words[1][0];
        break;
    case Verb::Start:
    case Verb::Dump:
    case Verb::Close:
        if (words.size() != 1)
            return Want(verb->word);
        break;
    case Verb::Click:
    case Verb::Press:
    case Verb::RightClick:
        if (words.size() != 2)
            return Want(std::string(verb->word) + " NAME");
        break;
    case Verb::Key: {
        if (words.size() != 3)
            return Want("key NAME KEY");
        const int key = IndexOf(keyWords, words[2]);
        if (key < 0)
            return Malformed("KEY is `space`, `up` or `down`");
        action.key = static_cast<Key>(key);
        break;
    }
    case Verb::Pick: {
        if (words.size() != 3)
            return Want("pick NAME INDEX");
        const auto index = ReadIndex(words[2]);
        if (!index)
            return Malformed("INDEX is written in decimal digits, with no sign and no leading zero: " +
                             Quoted(words[2]));
        action.item = *index;
        break;
    }
    case Verb::Paste:
    case Verb::Type: {
        const auto text = ReadText(line);
        if (!text)
            return Malformed(std::string("want `") + verb->word + " NAME TEXT` with TEXT a JSON string");
        // Typed text is filtered while reading, so the action holds just what will be typed and
        // ActionJson shows the same. Pasted text stays whole, since no key stands for its
        // characters.
        action.text = action.verb == Verb::Type ? KeyboardText(*text) : *text;
        break;
    }
    case Verb::Arrow: {
        if (words.size() != 3)
            return Want("arrow NAME next|prev");
        const int direction = IndexOf(directionWords, words[2]);
        if (direction < 0)
            return Malformed("the arrow is `next` or `prev`");
        action.direction = static_cast<Direction>(direction);
        break;
    }
    }
    return {action, ""};
}

// Writes the verb, the control if there is one, and only the field that the verb uses. A pick of
// item 2 gives {"action": "pick", "control": "NAME", "item": 2}.
std::string ActionJson(const Action &a)
{
    std::string json = std::string("{\"action\": \"") + VerbWord(a.verb) + "\"";
    if (!a.control.empty())
        json += ", \"control\": " + Quote(a.control);
    switch (a.verb) {
    case Verb::Date: {
        char date[16];
        // Zero padding restores the form ReadDate accepts: year 987, month 3, day 7 becomes
        // 0987-03-07. Its ten characters and terminator fit the buffer.
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", a.date.year, a.date.month, a.date.day);
        json += std::string(", \"date\": \"") + date + "\"";
        break;
    }
    case Verb::Decimal: json += ", \"decimal\": " + Quote(std::string(1, a.decimal)); break;
    // The index must lie within keyWords, which holds for a key that ReadScriptLine set from that
    // same table.
    case Verb::Key: json += std::string(", \"key\": \"") + keyWords[static_cast<int>(a.key)] + "\""; break;
    case Verb::Pick: json += ", \"item\": " + std::to_string(a.item); break;
    case Verb::Paste:
    case Verb::Type: json += ", \"text\": " + Quote(a.text); break;
    case Verb::Arrow:
        json += std::string(", \"direction\": \"") + directionWords[static_cast<int>(a.direction)] + "\"";
        break;
    default: break;
    }
    return json + "}";
}

}  // namespace driver
