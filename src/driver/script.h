// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A script of the driver's language, run line by line against the window,
// and the one way an action read from a line (driver/script_line.h) is
// checked against the window and performed on it, for the driver and the
// tests alike.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "driver/script_line.h"

namespace tk {
class Control;
class Window;
}  // namespace tk

namespace driver {

// The control an action works on, or why the window has none it fits: no
// control of that name, one of a kind the action does not fit (a pick on a
// button), or a list without the item.
struct Target {
    tk::Control *control = nullptr;
    std::string error;
};
Target TargetOf(const Action &action, const tk::Window &form);

// Performs an action that works a control on its target, with real input,
// whether or not a person could reach the control: the caller decides what
// to do about one hidden or disabled.
void Perform(const Action &action, tk::Control &target);

class Script {
public:
    explicit Script(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    // Runs the script; the exit status: 0 when it ran to its end, 2 on a
    // line that cannot be run (reported on standard error as `line N: why`).
    int Run();

    // Runs once the last line has run, with the window still open.
    void AtEnd(std::function<void()> atEnd) { atEnd_ = std::move(atEnd); }

private:
    void Prelude();
    void Actions();
    void Perform(const Action &action);

    std::vector<std::string> lines_;
    std::size_t next_ = 0;  // the index of the next line to run
    bool started_ = false;
    bool closed_ = false;
    std::function<void()> atEnd_;
};

}  // namespace driver
