// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Modal message boxes. Every box of the program, the exception box included,
// goes through ShowBox, so that a tool can record boxes instead of showing them.
#pragma once

#include <functional>
#include <string>

namespace tk {

enum class BoxKind { Message, Exception };

struct BoxRequest {
    BoxKind kind = BoxKind::Message;
    std::string title;
    std::string text;
};

void ShowBox(const BoxRequest &box);
// True while a box is on screen: the window behind it takes no input.
bool BoxShowing();

// A modal box with the error icon, no owner window, a text and a title.
inline void MessageBox(const std::string &text, const std::string &title)
{
    ShowBox({BoxKind::Message, title, text});
}

// Replaces the on-screen boxes; an empty hook puts them back.
using BoxHook = std::function<void(const BoxRequest &)>;
void SetBoxHook(BoxHook hook);

}  // namespace tk
