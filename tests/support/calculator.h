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

    // Performs one action written in the script driver's language
    // ("pick K2_CB 0", `paste K2_CB "Зона 1     м. Київ"`, "date 2005-12-31"),
    // read, checked and performed as the driver does it. A line the driver
    // would refuse fails the test. Returns "" once performed; when a person
    // could not do it (its control hidden or disabled), does nothing and
    // returns why.
    std::string act(const std::string &line);
    // The same, performed also on a hidden or disabled control: the input is
    // sent all the same, to show that it reaches nothing.
    void actRegardless(const std::string &line);

    // The caption or text of a control, as shown.
    std::string text(const std::string &name) const;

    // Boxes and exception boxes shown since the last call, oldest first.
    std::vector<tk::BoxRequest> takeBoxes();

private:
    std::string act(const std::string &line, bool regardless);

    std::vector<tk::BoxRequest> boxes_;
};

}  // namespace test
