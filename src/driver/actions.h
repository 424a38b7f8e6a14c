// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What a person does to the window. Each platform performs these with real
// input on the real controls (driver/qt, driver/win32); the script language
// that asks for them is read once, in script_line.cpp.
#pragma once

#include <functional>
#include <string>

#include "driver/script_line.h"
#include "toolkit/control.h"
#include "toolkit/message_box.h"

namespace tk {
class DropDownList;
class Spinner;
}  // namespace tk

namespace driver {

void Click(tk::Control &control);
// A left press released outside the control.
void Press(tk::Control &control);
void RightClick(tk::Control &control);
void KeyStroke(tk::Control &control, Key key);
void Pick(tk::DropDownList &list, int index);
void Paste(tk::DropDownList &list, const std::string &text);
// One key per character of TEXT, each where the keyboard focus is when it is
// pressed; a character no keyboard types (driver/keyboard_text.h) is left out.
void Type(tk::DropDownList &list, const std::string &text);
void Arrow(tk::Spinner &spinner, tk::SpinDirection direction);

// Lets the window handle what the action left pending.
void Settle();

// Readies this process to run the window for a driver or a test: the
// platform to show it on and what that platform prints, the standard output
// left exactly as written.
void PrepareProcess();

// From now on every box the program shows is handed to `seen` when it
// appears and is then closed, as if the user pressed its button.
void RecordBoxes(std::function<void(const tk::BoxRequest &)> seen);

}  // namespace driver
