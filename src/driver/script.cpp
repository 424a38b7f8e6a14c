// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "driver/script.h"

#include <iostream>
#include <stdexcept>

#include "driver/actions.h"
#include "driver/dump.h"
#include "driver/json.h"
#include "toolkit/application.h"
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

// Writes one object to a line and flushes at once, so a reader gets each result as it happens and
// not when the script ends.
void Print(const std::string &json)
{
    std::cout << json << '\n' << std::flush;
}

// The action of a line, nullopt for a blank line or a comment.
std::optional<Action> Read(const std::string &line)
{
    ScriptLine read = ReadScriptLine(line);
    if (read.Malformed())
        throw LineError(read.error);
    return read.action;
}

tk::CalendarDate Day(const Date &date)
{
    return {date.year, date.month, date.day};
}

// Run calls this before the program starts, so that boxes shown during its start are reported too.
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

// The checks go from general to particular: the verb works a control, the control exists, its kind
// fits and, for a pick, the item exists. A null control always comes with an error to show. The
// unchecked casts in the free Perform rest on the kind checks made here.
Target TargetOf(const Action &action, const tk::Window &form)
{
    if (action.control.empty())
        return {nullptr, std::string("`") + VerbWord(action.verb) + "` works no control"};
    tk::Control *control = form.FindControl(action.control);
    if (!control)
        return {nullptr, "no control named `" + action.control + "`"};
    const auto misfit = [&](const char *kinds) {
        return Target{nullptr, std::string(VerbWord(action.verb)) + " needs " + kinds + ", not " + action.control};
    };
    const bool list = dynamic_cast<tk::DropDownList *>(control) != nullptr;
    switch (action.verb) {
    case Verb::Click:
    case Verb::Press:
    case Verb::RightClick:
        if (dynamic_cast<tk::Spinner *>(control))
            return {nullptr, "a spinner is worked with `arrow`"};
        break;
    case Verb::Key:
        if (!list && !dynamic_cast<tk::CheckBox *>(control) && !dynamic_cast<tk::Field *>(control))
            return {nullptr, action.control + " takes no keyboard focus"};
        break;
    case Verb::Pick:
        if (!list)
            return misfit("a list");
        // The cast holds because list was tested just above. Items count from 0, so a list of 3
        // takes 2 as its last index and refuses 3.
        if (action.item >= static_cast<tk::DropDownList *>(control)->Items().Count())
            return {nullptr, action.control + " has no item " + std::to_string(action.item)};
        break;
    case Verb::Paste:
    case Verb::Type:
        if (!list)
            return misfit("a list");
        break;
    case Verb::Arrow:
        if (!dynamic_cast<tk::Spinner *>(control))
            return misfit("a spinner");
        break;
    default: break;
    }
    return {control, ""};
}

// Casts without looking, so the target must be one that TargetOf gave for this same action. Verbs
// that work no control do nothing here.
void Perform(const Action &action, tk::Control &target)
{
    switch (action.verb) {
    case Verb::Click: Click(target); break;
    case Verb::Press: Press(target); break;
    case Verb::RightClick: RightClick(target); break;
    case Verb::Key: KeyStroke(target, action.key); break;
    case Verb::Pick: Pick(static_cast<tk::DropDownList &>(target), action.item); break;
    case Verb::Paste: Paste(static_cast<tk::DropDownList &>(target), action.text); break;
    case Verb::Type: Type(static_cast<tk::DropDownList &>(target), action.text); break;
    case Verb::Arrow:
        Arrow(static_cast<tk::Spinner &>(target),
              action.direction == Direction::Next ? tk::SpinDirection::Next : tk::SpinDirection::Prev);
        break;
    default: break;
    }
}

// Works in three stages that share next_: Prelude reads up to start, Actions runs as the
// application's runner, and the loop at the end looks at what follows a close. next_ moves on only
// when a line is done, so in the handler it still names the line that failed.
int Script::Run()
{
    try {
        Prelude();
        // A script without start is still checked line by line, but opens no window and succeeds.
        if (!started_)
            return 0;
        PrintBoxes();
        tk::Application->SetRunner([this] { Actions(); });
        RunStrahomir();
        // Blank lines and comments may follow close; an action or a malformed line is an error. If
        // the script ended without close, next_ is already past the end and nothing is read.
        for (; next_ < lines_.size(); ++next_)
            if (Read(lines_[next_]))
                throw LineError("no action may follow close");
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
        const std::optional<Action> action = Read(lines_[next_]);
        if (!action)
            continue;
        switch (action->verb) {
        case Verb::Date: tk::SetToday(Day(action->date)); break;
        case Verb::Decimal: tk::SetDecimalSeparator(action->decimal); break;
        case Verb::Start:
            started_ = true;
            // The return skips the loop's own step. Without this one, Actions would read start
            // again and refuse it as a second start.
            ++next_;
            return;
        default: throw LineError(std::string("`") + VerbWord(action->verb) + "` before `start`");
        }
    }
}

// The lines after `start`, run once the window is on screen.
void Script::Actions()
{
    // Lets pending events be handled before the first action reaches the window.
    Settle();
    // The step comes before the test of closed_, so after a close next_ already stands on the line
    // below it, where Run takes over.
    for (; next_ < lines_.size() && !closed_; ++next_)
        if (const std::optional<Action> action = Read(lines_[next_]))
            Perform(*action);
    if (!closed_) {
        ++next_;  // past the end: nothing is left to check
        if (atEnd_)
            atEnd_();
    }
}

// Verbs that concern the whole program are handled and returned from first; the others go through
// TargetOf to a control. A date may be set on either side of start, the decimal separator only
// before it.
void Script::Perform(const Action &action)
{
    switch (action.verb) {
    case Verb::Date: tk::SetToday(Day(action.date)); return;
    case Verb::Decimal: throw LineError("`decimal` must come before `start`");
    case Verb::Start: throw LineError("the program has already started");
    case Verb::Dump: Print(Dump(*Form1, "Form1")); return;
    case Verb::Close:
        // Ends the loop in Actions and keeps atEnd_ from running on a window that has been closed.
        closed_ = true;
        Form1->Close();
        Settle();
        return;
    default: break;
    }
    // The whole line is checked before acting, so that a malformed line runs nothing.
    const Target target = TargetOf(action, *Form1);
    if (!target.control)
        throw LineError(target.error);
    // A person cannot act on a control that is hidden or disabled.
    if (!target.control->Visible() || !target.control->Enabled()) {
        // Skipping is a result and not an error: it is printed with the others, and the script
        // goes on to its next line.
        Print("{\"skipped\": " + Quote(target.control->Name()) + "}");
        return;
    }
    // The qualifier is needed: inside the class, plain Perform finds only the member, which hides
    // the free function.
    driver::Perform(action, *target.control);
}

}  // namespace driver
