// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The Win32 side of the toolkit, for the code that must reach the real
// windows: the script driver that sends them input, and the tests. The
// calculator itself never includes this header.
#pragma once

#include <windows.h>

#include <string>

#include "toolkit/control.h"
#include "toolkit/win32/text.h"

namespace tk {

class DropDownList;
class Spinner;
class Window;

namespace win32 {

HWND HandleOf(const Control &control);
HWND HandleOf(const Window &window);

// Screen rectangles of the parts a person clicks.
RECT ScreenRectOf(const Control &control);
RECT ArrowRectOf(const Spinner &spinner, SpinDirection direction);
RECT DropArrowRectOf(const DropDownList &list);

// The text box of a list, where the keyboard focus goes.
HWND EditOf(const DropDownList &list);
// The popup of a list while it is dropped down, else nullptr.
HWND PopupOf(const DropDownList &list);
// The screen rectangle of item INDEX in the open popup, scrolled into view
// first; an empty rectangle when the popup is closed.
RECT PopupItemRectOf(const DropDownList &list, int index);

}  // namespace win32
}  // namespace tk
