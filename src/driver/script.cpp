// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "driver/script.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <optional>
#include <stdexcept>

#include "driver/actions.h"
#include "driver/dump.h"
#include "driver/json.h"
#include "toolkit/application.h"
#include "toolkit/buttons.h"
#include "toolkit/calendar.h"
#include "toolkit/check_box.h"
#include "toolkit/drop_down_list.h"
#include "toolkit/field.h"
#include "toolkit/message_box.h"
#include "toolkit/number_text.h"
#include "toolkit/spinner.h"
#include "window/Tarvik_u1.h"
#include "window/program.h"

namespace driver {

namespace {

// A line that cannot be run.
struct LineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void Print(const std::string &json)
{
    std::cout << json << '\n' << std::flush;
}

std::vector<std::string> Words(const std::string &line)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r')
            ++j;
        if (j > i)
            words.push_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

// The words of a line; a line that is not UTF-8 is malformed.
std::vector<std::string> WordsOfLine(const std::string &line)
{
    if (!ValidUtf8(line))
        throw LineError("the line is not UTF-8");
    return Words(line);
}

bool Ignored(const std::vector<std::string> &words)
{
    return words.empty() || words[0][0] == '#';
}

void Want(const std::vector<std::string> &words, std::size_t count, const char *form)
{
    if (words.size() != count)
        throw LineError(std::string("want `") + form + "`");
}

tk::CalendarDate ParseDate(const std::string &text)
{
    const auto digits = [&](std::size_t from, std::size_t count) {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        throw LineError("not a date YYYY-MM-DD: " + text);
    const int year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
    static const int monthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > monthDays[month - 1] ||
        (month == 2 && day == 29 && !leap))
        throw LineError("not a date YYYY-MM-DD: " + text);
    return {year, month, day};
}

// The TEXT argument: everything after the first two words, as a JSON string.
std::string TextArgument(const std::string &line, const char *form)
{
    std::size_t at = 0;
    for (int word = 0; word < 2; ++word) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
            ++at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t')
            ++at;
    }
    const auto text = Unquote(std::string_view(line).substr(at));
    if (!text)
        throw LineError(std::string("want `") + form + "` with TEXT a JSON string");
    return *text;
}

template <class Kind>
Kind &As(tk::Control &control, const char *action, const char *kinds)
{
    auto *c = dynamic_cast<Kind *>(&control);
    if (!c)
        throw LineError(std::string(action) + " needs " + kinds + ", not " + control.Name());
    return *c;
}

void PrintBoxes()
{
    RecordBoxes([](const tk::BoxRequest &box) {
        if (box.kind == tk::BoxKind::Exception)
            Print("{\"exception\": {\"title\": " + Quote(box.title) + ", \"text\": " + Quote(box.text) + "}}");
        else
            Print("{\"box\": {\"title\": " + Quote(box.title) + ", \"text\": " + Quote(box.text) +
                  ", \"icon\": \"error\"}}");
    });
}

}  // namespace

int Script::Run()
{
    try {
        Prelude();
        if (!started_)
            return 0;
        PrintBoxes();
        tk::Application->SetRunner([this] { Actions(); });
        RunStrahomir();
        for (; next_ < lines_.size(); ++next_)
            if (!Ignored(WordsOfLine(lines_[next_])))
                throw LineError("no action may follow close");
        return 0;
    } catch (const LineError &e) {
        std::cout << std::flush;
        std::cerr << "line " << next_ + 1 << ": " << e.what() << std::endl;
        return 2;
    }
}

int Script::Step(const std::string &line)
{
    lines_.push_back(line);
    try {
        if (!started_) {
            Prelude();
            if (started_) {
                PrintBoxes();
                StartUp();
                Form1->ShowWindow();
                tk::Application->ProcessMessages();
            }
            return 0;
        }
        const std::vector<std::string> words = WordsOfLine(line);
        if (!Ignored(words)) {
            if (closed_)
                throw LineError("no action may follow close");
            Perform(words, line);
        }
        ++next_;
        return 0;
    } catch (const LineError &e) {
        std::cout << std::flush;
        std::cerr << "line " << next_ + 1 << ": " << e.what() << std::endl;
        return 2;
    }
}

// The lines up to `start`: the date and the decimal separator.
void Script::Prelude()
{
    for (; next_ < lines_.size(); ++next_) {
        const std::vector<std::string> words = WordsOfLine(lines_[next_]);
        if (Ignored(words))
            continue;
        const std::string &what = words[0];
        if (what == "date") {
            Want(words, 2, "date YYYY-MM-DD");
            tk::SetToday(ParseDate(words[1]));
        } else if (what == "decimal") {
            Want(words, 2, "decimal C");
            if (words[1] != "," && words[1] != ".")
                throw LineError("the decimal separator is `,` or `.`");
            tk::SetDecimalSeparator(words[1][0]);
        } else if (what == "start") {
            Want(words, 1, "start");
            started_ = true;
            ++next_;
            return;
        } else {
            throw LineError("`" + what + "` before `start`");
        }
    }
}

// The lines after `start`, run once the window is on screen.
void Script::Actions()
{
    Settle();
    for (; next_ < lines_.size() && !closed_; ++next_) {
        const std::vector<std::string> words = WordsOfLine(lines_[next_]);
        if (Ignored(words))
            continue;
        Perform(words, lines_[next_]);
    }
    if (!closed_) {
        ++next_;  // past the end: nothing is left to check
        if (atEnd_)
            atEnd_();
    }
}

void Script::Perform(const std::vector<std::string> &words, const std::string &line)
{
    const std::string &what = words[0];
    if (what == "date") {
        Want(words, 2, "date YYYY-MM-DD");
        tk::SetToday(ParseDate(words[1]));
        return;
    }
    if (what == "decimal")
        throw LineError("`decimal` must come before `start`");
    if (what == "start")
        throw LineError("the program has already started");
    if (what == "dump") {
        Want(words, 1, "dump");
        Print(Dump(*Form1, "Form1"));
        return;
    }
    if (what == "close") {
        Want(words, 1, "close");
        closed_ = true;
        Form1->Close();
        Settle();
        return;
    }

    static const char *const actions[] = {"click", "press", "rclick", "key", "pick", "paste", "type", "arrow"};
    if (std::find(std::begin(actions), std::end(actions), what) == std::end(actions))
        throw LineError("unknown action `" + what + "`");
    if (words.size() < 2)
        throw LineError("`" + what + "` needs a control name");
    tk::Control *control = Form1->FindControl(words[1]);
    if (!control)
        throw LineError("no control named `" + words[1] + "`");

    // Check the whole line before acting, so that a malformed line runs nothing.
    std::function<void()> act;
    if (what == "click" || what == "press" || what == "rclick") {
        Want(words, 2, (what + " NAME").c_str());
        if (dynamic_cast<tk::Spinner *>(control))
            throw LineError("a spinner is worked with `arrow`");
        if (what == "click")
            act = [control] { Click(*control); };
        else if (what == "press")
            act = [control] { Press(*control); };
        else
            act = [control] { RightClick(*control); };
    } else if (what == "key") {
        Want(words, 3, "key NAME KEY");
        Key key;
        if (words[2] == "space")
            key = Key::Space;
        else if (words[2] == "up")
            key = Key::Up;
        else if (words[2] == "down")
            key = Key::Down;
        else
            throw LineError("KEY is `space`, `up` or `down`");
        if (!dynamic_cast<tk::CheckBox *>(control) && !dynamic_cast<tk::Field *>(control) &&
            !dynamic_cast<tk::DropDownList *>(control))
            throw LineError(words[1] + " takes no keyboard focus");
        act = [control, key] { KeyStroke(*control, key); };
    } else if (what == "pick") {
        Want(words, 3, "pick NAME INDEX");
        auto &list = As<tk::DropDownList>(*control, "pick", "a list");
        // Plain decimal digits: no sign, no leading zero.
        const std::string &digits = words[2];
        int index = -1;
        const bool plain = !digits.empty() && digits.size() <= 9 &&
                           digits.find_first_not_of("0123456789") == std::string::npos &&
                           (digits == "0" || digits[0] != '0');
        if (plain)
            index = std::stoi(digits);
        if (index < 0 || index >= list.Items().Count())
            throw LineError(words[1] + " has no item " + words[2]);
        act = [&list, index] { Pick(list, index); };
    } else if (what == "paste" || what == "type") {
        auto &list = As<tk::DropDownList>(*control, what.c_str(), "a list");
        const std::string text = TextArgument(line, (what + " NAME TEXT").c_str());
        if (what == "paste")
            act = [&list, text] { Paste(list, text); };
        else
            act = [&list, text] { Type(list, text); };
    } else {  // arrow
        Want(words, 3, "arrow NAME next|prev");
        auto &spinner = As<tk::Spinner>(*control, "arrow", "a spinner");
        if (words[2] != "next" && words[2] != "prev")
            throw LineError("the arrow is `next` or `prev`");
        const auto direction = words[2] == "next" ? tk::SpinDirection::Next : tk::SpinDirection::Prev;
        act = [&spinner, direction] { Arrow(spinner, direction); };
    }

    // A person cannot act on a control that is hidden or disabled.
    if (!control->Visible() || !control->Enabled()) {
        Print("{\"skipped\": " + Quote(control->Name()) + "}");
        return;
    }
    act();
}

}  // namespace driver
