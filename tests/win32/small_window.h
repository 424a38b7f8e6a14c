// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A small window of toolkit controls for the Win32 backend's tests: built from
// a few design rows, shown and brought to the front as the program's window
// is, with a log of the events its controls report; and real input for it,
// sent with SendInput.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "toolkit/win32/win32_bridge.h"
#include "toolkit/window.h"

namespace test {

class SmallWindow {
public:
    SmallWindow();

    template <class C>
    C *add(const std::string &name, const tk::Bounds &bounds, const tk::Design &design = {})
    {
        return window_.Add<C>(name, bounds, design);
    }

    // Ends the design, shows the window and makes it the foreground window;
    // false when it never got there.
    bool show();

    tk::Window &window() { return window_; }
    HWND handle() const { return tk::win32::HandleOf(window_); }

    void note(std::string event) { log_.push_back(std::move(event)); }
    // The events noted since the last call, oldest first.
    std::vector<std::string> take();
    std::size_t noted() const { return log_.size(); }

private:
    std::vector<std::string> log_;  // outlives the window, whose handlers write it
    tk::Window window_;
};

// While it lives, a person reads every message box that this thread shows
// and presses its OK button.
class BoxReader {
public:
    BoxReader();
    ~BoxReader();
    BoxReader(const BoxReader &) = delete;
    BoxReader &operator=(const BoxReader &) = delete;

    int read() const { return read_; }
    // Of the last box read: its title, whether it had no owner window and
    // whether it showed the system's error icon.
    std::wstring title() const;
    bool ownerless() const { return ownerless_; }
    bool errorIcon() const { return errorIcon_; }

private:
    void Read(HWND box);

    DWORD thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> read_{0};
    std::atomic<bool> ownerless_{false}, errorIcon_{false};
    mutable std::atomic_flag titleLock_ = ATOMIC_FLAG_INIT;
    std::wstring title_;
    std::thread reader_;
};

// Input as a person gives it. Every function returns once what it sent has
// been handled.
namespace input {

POINT Centre(const RECT &r);
// Press and release over AT, in one batch.
void Click(POINT at, bool right = false);
// A left press at AT, the pointer moved to RELEASE and let go there.
void PressAndRelease(POINT at, POINT release);
// A key pressed and released, with Alt or Shift held around it if asked.
void Key(WORD vk, bool alt = false, bool shift = false);
// A key pressed and released with Ctrl held, and Shift too if asked; Page
// Up and Page Down as the grey block's, extended keys.
void CtrlKey(WORD vk, bool shift = false);
// Each character typed as one key.
void Type(const std::wstring &text);
// The mouse wheel turned by NOTCHES (away from the user: positive).
void Wheel(POINT at, int notches);

// Handles messages until everything sent so far has been handled.
void Settle();
// Handles messages until DONE holds; false when it still does not after a
// few seconds.
bool WaitUntil(const std::function<bool()> &done);

}  // namespace input

}  // namespace test
