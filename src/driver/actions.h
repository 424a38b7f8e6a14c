// What a person does to the window, done with real Qt input events sent to
// the real widgets.
#pragma once

#include <string>

#include "toolkit/control.h"

namespace tk {
class DropDownList;
class Spinner;
}  // namespace tk

namespace driver {

enum class Key { Space, Up, Down };

void Click(tk::Control &control);
// A left press released outside the control.
void Press(tk::Control &control);
void RightClick(tk::Control &control);
void KeyStroke(tk::Control &control, Key key);
void Pick(tk::DropDownList &list, int index);
void Paste(tk::DropDownList &list, const std::string &text);
void Type(tk::DropDownList &list, const std::string &text);
void Arrow(tk::Spinner &spinner, tk::SpinDirection direction);

// Lets the window handle what the action left pending.
void Settle();

}  // namespace driver
