// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/calculator.h"

#include <stdexcept>

#include "driver/actions.h"
#include "driver/script.h"
#include "support/names.h"
#include "toolkit/application.h"
#include "toolkit/number_text.h"
#include "window/program.h"

namespace test {

// The day, the separator and the box hook are set before StartUp, so whatever the start reads or
// shows already goes through them. Settle comes last, after the window is shown and before a test
// sends its first input.
Calculator::Calculator(tk::CalendarDate today, char decimal)
{
    tk::SetToday(today);
    tk::SetDecimalSeparator(decimal);
    // The hook keeps a pointer to this object, so the object must stay at one address: copying is
    // deleted, and the destructor removes the hook before boxes_ goes away.
    tk::SetBoxHook([this](const tk::BoxRequest &box) { boxes_.push_back(box); });
    StartUp();
    Form1->ShowWindow();
    driver::Settle();
}

Calculator::~Calculator()
{
    tk::Application->Reset();
    Form1 = nullptr;
    tk::SetBoxHook(nullptr);
    tk::SetToday(std::nullopt);
}

tk::Control &Calculator::control(const std::string &name) const
{
    tk::Control *c = Form1->FindControl(name);
    if (!c)
        Slip("no control named " + name);
    return *c;
}

std::string Calculator::act(const std::string &line)
{
    return act(line, false);
}

void Calculator::actRegardless(const std::string &line)
{
    act(line, true);
}

// Both public forms end here. A line that cannot be carried out at all throws through Slip; an
// action a person could not do comes back as a reason, with nothing performed.
std::string Calculator::act(const std::string &line, bool regardless)
{
    const driver::ScriptLine read = driver::ReadScriptLine(line);
    if (read.Malformed())
        Slip(line + ": " + read.error);
    // A line can be read without an error and still hold no action, so this is checked before
    // action is dereferenced.
    if (!read.action)
        Slip(line + ": no action");
    const driver::Action &action = *read.action;
    // A date has no control, so it must be handled before TargetOf looks for one.
    if (action.verb == driver::Verb::Date) {
        tk::SetToday(tk::CalendarDate{action.date.year, action.date.month, action.date.day});
        return "";
    }
    const driver::Target target = driver::TargetOf(action, *Form1);
    if (!target.control)
        Slip(line + ": " + target.error);
    // Visibility is asked first: a control both hidden and disabled is reported as hidden.
    if (!regardless && !target.control->Visible())
        return action.control + " is hidden";
    if (!regardless && !target.control->Enabled())
        return action.control + " is disabled";
    driver::Perform(action, *target.control);
    return "";
}

std::string Calculator::text(const std::string &name) const
{
    tk::Control &c = control(name);
    if (auto *l = dynamic_cast<tk::Label *>(&c))
        return l->Caption();
    if (auto *b = dynamic_cast<tk::ButtonBase *>(&c))
        return b->Caption();
    if (auto *x = dynamic_cast<tk::CheckBox *>(&c))
        return x->Caption();
    if (auto *f = dynamic_cast<tk::Field *>(&c))
        return f->Text();
    if (auto *d = dynamic_cast<tk::DropDownList *>(&c))
        return d->Text();
    Slip(name + " has no text");
}

std::vector<tk::BoxRequest> Calculator::takeBoxes()
{
    std::vector<tk::BoxRequest> taken;
    // The swap leaves boxes_ empty, so the next call returns only boxes recorded after this one.
    taken.swap(boxes_);
    return taken;
}

}  // namespace test
