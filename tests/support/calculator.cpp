// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/calculator.h"

#include <stdexcept>

#include "driver/actions.h"
#include "support/names.h"
#include "toolkit/application.h"
#include "toolkit/number_text.h"
#include "window/program.h"

namespace test {

Calculator::Calculator(tk::CalendarDate today, char decimal)
{
    tk::SetToday(today);
    tk::SetDecimalSeparator(decimal);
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

namespace {
template <class Kind>
Kind &as(tk::Control &c)
{
    auto *k = dynamic_cast<Kind *>(&c);
    if (!k)
        Slip(c.Name() + " is not of the kind this action needs");
    return *k;
}
}  // namespace

void Calculator::click(const std::string &name)
{
    driver::Click(control(name));
}
void Calculator::press(const std::string &name)
{
    driver::Press(control(name));
}
void Calculator::rclick(const std::string &name)
{
    driver::RightClick(control(name));
}

void Calculator::key(const std::string &name, const std::string &key)
{
    driver::KeyStroke(control(name), KeyNamed(key));
}

void Calculator::pick(const std::string &name, int index)
{
    driver::Pick(as<tk::DropDownList>(control(name)), index);
}
void Calculator::paste(const std::string &name, const std::string &text)
{
    driver::Paste(as<tk::DropDownList>(control(name)), text);
}
void Calculator::type(const std::string &name, const std::string &text)
{
    driver::Type(as<tk::DropDownList>(control(name)), text);
}
void Calculator::arrow(const std::string &name, const std::string &direction)
{
    driver::Arrow(as<tk::Spinner>(control(name)), DirectionNamed(direction));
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
    taken.swap(boxes_);
    return taken;
}

}  // namespace test
