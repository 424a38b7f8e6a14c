// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A running calculator window for a test, operated as a person does: every
// action is a real Qt input event sent to the real widget.
#pragma once

#include <string>
#include <vector>

#include "toolkit/calendar.h"
#include "toolkit/message_box.h"
#include "window/Tarvik_u1.h"

namespace test {

class Calculator {
public:
    // Starts the program on the given day with the given decimal separator,
    // records every box instead of showing it, and shows the window.
    explicit Calculator(tk::CalendarDate today = {2026, 3, 1}, char decimal = ',');
    ~Calculator();
    Calculator(const Calculator &) = delete;
    Calculator &operator=(const Calculator &) = delete;

    TForm1 &form() const { return *Form1; }
    tk::Control &control(const std::string &name) const;

    // The actions of the script driver. A control, key or direction of no
    // such name fails the test (see support/names.h).
    void click(const std::string &name);
    void press(const std::string &name);
    void rclick(const std::string &name);
    void key(const std::string &name, const std::string &key);  // "space", "up", "down"
    void pick(const std::string &name, int index);
    void paste(const std::string &name, const std::string &text);
    void type(const std::string &name, const std::string &text);
    void arrow(const std::string &name, const std::string &direction);  // "next", "prev"

    // The caption or text of a control, as shown.
    std::string text(const std::string &name) const;

    // Boxes and exception boxes shown since the last call, oldest first.
    std::vector<tk::BoxRequest> takeBoxes();

private:
    std::vector<tk::BoxRequest> boxes_;
};

}  // namespace test
