// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader is told of changes away from the keyboard focus: a
// latch moved by a shortcut key, the new text of a label that announces its
// changes. Everything said while one input is handled is gathered and told
// once, as one message, from the event loop after that input: a handler that
// writes the same label several times is heard once, with its last text, and
// not at all when that text is the one the label had before the input.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tk {

class Window;

class Announcer {
public:
    explicit Announcer(Window &window) : window_(window) {}

    // What an input did, told first, in the order said. A later text of the
    // same source replaces its earlier one.
    void Done(const void *source, std::string text);
    // What it gave, told after what was done: SOURCE's text went from
    // BEFORE to NOW.
    void Changed(const void *source, const std::string &before, std::string now);

    // The message gathered so far, as it would be told; empty for none.
    std::string Pending() const;

private:
    struct Part {
        const void *source;
        bool result;
        std::string before;
        std::string text;
    };
    void Add(const void *source, bool result, const std::string &before, std::string text);
    void Tell();

    Window &window_;
    std::vector<Part> parts_;
    // Alive as long as the announcer: the posted telling looks at it first.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace tk
