// A small window of toolkit controls for the Win32 backend's tests: built from
// a few design rows, shown and brought to the front as the program's window
// is, with a log of the events its controls report; and real input for it,
// sent with SendInput.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/window.h"
#include "toolkit/win32/win32_bridge.h"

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
