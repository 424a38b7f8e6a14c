// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The changes the program makes to the page's elements, kept in order and
// handed to toolkit.js in one call: before anything that reads the page or
// waits on it, and whenever the program hands control back to the browser.
// Until the window first shows, toolkit.js only notes them, and then writes
// the whole window as markup at once.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

namespace tk::web {

// What a change does, as toolkit.js numbers its changes.
enum class Change {
    Create = 1,  // a: the kind of element, b: its variant; text: the control's name
    Destroy,
    Place,       // a, b, c, d: left, top, width, height
    Visible,     // a: shown
    Enabled,     // a: enabled
    Font,        // a: height, b: bold, c: colour (-1 the system's); text: the face
    Name,        // text: the name a screen reader speaks
    Shortcut,    // text: the keys that work it
    Tip,         // text: the tip
    Raise,       // above the others
    Align,       // a: 0 left, 1 centre, 2 right; b: centred vertically
    Caption,     // text
    Down,        // a: latched
    Checked,     // a: ticked
    ReadOnly,    // a: read-only
    SetText,     // text
    Items,       // a: the count; text: the items, each ended by U+0000; replaces the last if that was also one
    Completion,  // a: where the selection begins; text: the whole text
    SelectAllIfFocused,
    Spin,           // a: vertical, b: repeat delay, c: repeat interval (ms)
    SpinPosition,   // a, b, c: position, minimum, maximum
    ArrowNames,     // texts: the next and the previous arrow's names
    ValueOf,        // the element is the field whose value spinner a is
    TabOrder,       // numbers: the elements in the order Tab takes them
    WindowCaption,  // text
    WindowSize,     // a, b: the client area's width and height
};

// A number for a new element; element 0 is none.
int NewElement();

void Send(Change change, int id, std::initializer_list<int> numbers = {},
          std::initializer_list<std::string_view> texts = {});
void Send(Change change, int id, std::span<const int> numbers);

// Hands every change kept so far to the page.
void Flush();

}  // namespace tk::web
