// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A script of the driver's language, run line by line against the window.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace driver {

class Script {
public:
    explicit Script(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    // Runs the script; the exit status: 0 when it ran to its end, 2 on a
    // line that cannot be run (reported on standard error as `line N: why`).
    int Run();

    // Runs once the last line has run, with the window still open.
    void AtEnd(std::function<void()> atEnd) { atEnd_ = std::move(atEnd); }

    // Runs one more line, for a driver that is handed the script a line at a
    // time and whose window lives on between lines; the program starts at
    // `start` and is not run down after the last line. The same status as Run.
    int Step(const std::string &line);

private:
    void Prelude();
    void Actions();
    void Perform(const std::vector<std::string> &words, const std::string &line);

    std::vector<std::string> lines_;
    std::size_t next_ = 0;  // the index of the next line to run
    bool started_ = false;
    bool closed_ = false;
    std::function<void()> atEnd_;
};

}  // namespace driver
