// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's side of the web backend: the functions of toolkit.js. The
// changes of the elements go in batches (page_changes.h, tk_web_apply); the
// calls here read the page, act on it at once or wait on it, and each comes
// after the changes before it have been handed over. Elements are known by
// number; every text crosses as UTF-8 bytes with their count, so that a text
// holding U+0000 arrives whole.
#pragma once

#include <string>

extern "C" {
// Kinds of element, as toolkit.js makes them.
enum WebKind {
    kWebForm,
    kWebLabel,
    kWebButton,
    kWebLatchButton,
    kWebCheckBox,
    kWebField,
    kWebSpinner,
    kWebList,
    kWebBevel
};

// A batch of changes: COUNT numbers, and the texts they take theirs from:
// LENGTH bytes of UTF-8, UNITS in UTF-16.
void tk_web_apply(const int *changes, int count, const char *texts, int length, int units);

// TEXT's size in the face given: width in the low 16 bits, height above them.
int tk_web_measure(const char *face, int faceLength, int height, int bold, const char *text, int length);
// What a screen reader is told of a change away from the focus, politely.
void tk_web_announce(const char *message, int length);
char *tk_web_text(int id);  // a malloc'd block: the length as 4 bytes, then the bytes
void tk_web_popup(int id, int left, int top, int width, int height, int current);
// Shows the window and gives the focus to FIRST_FOCUS (0 none), as Tab does.
void tk_web_window_show(int latchedFace, int firstFocus);
void tk_web_window_close();
// The control whose element holds the keyboard focus, or 0.
int tk_web_focused();
// The keyboard focus to element ID as Tab gives it (a text box's text selected).
void tk_web_focus(int id);

void tk_web_post();
void tk_web_box(int kind, const char *title, int titleLength, const char *text, int textLength);
int tk_web_decimal_separator();
int tk_web_today();
void tk_web_clipboard(const char *text, int length);
}

namespace tk::web {

// A text that toolkit.js handed over, freed here.
std::string TakeText(char *block);

}  // namespace tk::web
