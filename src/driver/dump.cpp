// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "driver/dump.h"

#include <cstdio>

#include "driver/json.h"
#include "toolkit/application.h"
#include "toolkit/bevel.h"
#include "toolkit/buttons.h"
#include "toolkit/check_box.h"
#include "toolkit/drop_down_list.h"
#include "toolkit/field.h"
#include "toolkit/label.h"
#include "toolkit/platform.h"
#include "toolkit/spinner.h"
#include "toolkit/window.h"

namespace driver {

namespace {

std::string Bool(bool b)
{
    return b ? "true" : "false";
}

// Builds one JSON object in the order of the Add() calls. Names are quoted here, but values go in
// as they are, so callers must pass finished JSON. Adding "a" with 1, then "b" with 2, closes as
// {"a": 1, "b": 2}. A repeated name is written twice, not replaced.
class Members {
public:
    void Add(const char *name, const std::string &json)
    {
        out_ += out_.empty() ? "{" : ", ";
        out_ += Quote(name) + ": " + json;
    }
    // The closing brace goes on a copy; out_ itself stays open.
    std::string Close() const { return out_.empty() ? "{}" : out_ + "}"; }

private:
    std::string out_;
};

std::string Hex(tk::Color color)
{
    // A system colour is resolved through the platform first, so its own r, g and b are not what
    // gets printed.
    if (color.system)
        color = tk::platform::WindowTextColor();
    // Room for '#', six hex digits and the terminating zero.
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", color.r, color.g, color.b);
    return Quote(hex);
}

std::string ControlJson(const tk::Control &c)
{
    Members m;
    m.Add("visible", Bool(c.Visible()));
    m.Add("enabled", Bool(c.Enabled()));
    m.Add("geometry", "[" + std::to_string(c.Left()) + ", " + std::to_string(c.Top()) + ", " +
                          std::to_string(c.Width()) + ", " + std::to_string(c.Height()) + "]");

    // The first matching cast wins, so a type derived from another one tested here must come
    // before its base. A control that matches none keeps just the three common members above.
    if (auto *label = dynamic_cast<const tk::Label *>(&c)) {
        m.Add("text", Quote(label->Caption()));
        m.Add("color", Hex(label->FontColor()));
        m.Add("bold", Bool(label->FontBold()));
    } else if (auto *latch = dynamic_cast<const tk::LatchButton *>(&c)) {
        m.Add("text", Quote(latch->Caption()));
        m.Add("down", Bool(latch->Down()));
        m.Add("bold", Bool(latch->FontBold()));
    } else if (auto *flat = dynamic_cast<const tk::FlatButton *>(&c)) {
        m.Add("text", Quote(flat->Caption()));
        m.Add("bold", Bool(flat->FontBold()));
    } else if (auto *box = dynamic_cast<const tk::CheckBox *>(&c)) {
        m.Add("text", Quote(box->Caption()));
        m.Add("checked", Bool(box->Checked()));
        m.Add("color", Hex(box->FontColor()));
        m.Add("bold", Bool(box->FontBold()));
    } else if (auto *field = dynamic_cast<const tk::Field *>(&c)) {
        m.Add("text", Quote(field->Text()));
        m.Add("color", Hex(field->FontColor()));
        m.Add("bold", Bool(field->FontBold()));
    } else if (auto *list = dynamic_cast<const tk::DropDownList *>(&c)) {
        m.Add("text", Quote(list->Text()));
        std::string items = "[";
        // The comma goes before every item but the first, so an empty list closes as "[]".
        for (int i = 0; i < list->Items().Count(); ++i)
            items += (i ? ", " : "") + Quote(list->Items()[i]);
        m.Add("items", items + "]");
    } else if (auto *spinner = dynamic_cast<const tk::Spinner *>(&c)) {
        m.Add("position", std::to_string(spinner->Position()));
    }
    return m.Close();
}

}  // namespace

std::string Dump(const tk::Window &form, const std::string &formName)
{
    // Controls, the form and "Application" are members of the same object, so their names must
    // differ for the keys to stay unique.
    Members all;
    // Add() copies the name into its text before returning, so the pointer from c_str() need not
    // outlive the call.
    for (const auto &control : form.Controls())
        all.Add(control->Name().c_str(), ControlJson(*control));

    Members window;
    window.Add("caption", Quote(form.Caption()));
    window.Add("width", std::to_string(form.ClientWidth()));
    window.Add("height", std::to_string(form.ClientHeight()));
    all.Add(formName.c_str(), window.Close());

    Members app;
    app.Add("title", Quote(tk::Application->Title()));
    all.Add("Application", app.Close());

    return "{\"dump\": " + all.Close() + "}";
}

}  // namespace driver
