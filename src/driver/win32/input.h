// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Real input for the Win32 driver: mouse clicks and keys sent with SendInput,
// and the waits that let the window handle them before the next action.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace driver::input {

// Handles what is pending the way the program's event loop does; every wait
// below runs it. Set once, on the thread that owns the window.
void SetPump(std::function<void()> pump);

enum class Button { Left, Right };

// A click inside TARGET (screen pixels), near its centre: the move, the
// press and the release in one batch. Never the second half of a double
// click: a click that would be one lands a few pixels aside, or waits.
void Click(const RECT &target, Button button = Button::Left);
// A left press inside TARGET, the pointer then moved to RELEASE and let go.
void PressAndRelease(const RECT &target, POINT release);

// The pointer moved to AT, nothing pressed.
void MovePointer(POINT at);

// A key pressed and released, Ctrl held around it if asked.
void Key(WORD vk, bool ctrl = false);
// One character as a keyboard types it: UTF-16 units, a surrogate pair as one key.
void Character(const std::wstring &units);

// Waits, handling messages, until `done` holds; false (and a note on standard
// error) when it still does not after a long while.
bool WaitUntil(const std::function<bool()> &done, const char *what);
// Handles messages until what the last input caused has been handled: the
// messages posted so far, and those they posted in turn.
void Settle();

// A hidden window of the driver's own, to own what needs an owner (the clipboard).
HWND OwnWindow();

// While armed, a watcher thread does what a person does when the program
// puts up something in the way: clicks OK on a message box of the window's
// thread, and leaves a popup menu with Escape. Arming nests.
class Watch {
public:
    Watch();
    ~Watch();
    Watch(const Watch &) = delete;
    Watch &operator=(const Watch &) = delete;
};

// Makes WINDOW, a top-level window of this thread, the one the keyboard
// types into, and waits until it is.
bool BringToForeground(HWND window);

// A point of the window ROOT's client area near TARGET but outside it, one
// that FREE accepts (over no other control) where there is one.
POINT PointBeside(HWND root, const RECT &target, const std::function<bool(POINT)> &free);

}  // namespace driver::input
