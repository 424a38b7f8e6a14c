// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's side of the web backend: the functions of toolkit.js that build
// and change the DOM elements of the controls. Each element is known by a
// number; every text crosses as UTF-8 bytes with their count, so that a text
// holding U+0000 arrives whole.
#pragma once

#include <string>

extern "C" {
// Kinds of element, as toolkit.js makes them.
enum WebKind { kWebLabel = 1, kWebButton, kWebLatchButton, kWebCheckBox, kWebField, kWebSpinner, kWebList, kWebBevel };

int tk_web_create(int kind, int variant);
void tk_web_destroy(int id);
void tk_web_tag(int id, const char *name, int length);
void tk_web_place(int id, int left, int top, int width, int height);
void tk_web_visible(int id, int visible);
void tk_web_enabled(int id, int enabled);
void tk_web_font(int id, const char *face, int faceLength, int height, int bold, int rgb);
void tk_web_name(int id, const char *name, int length);
void tk_web_shortcut(int id, const char *keys, int length);
void tk_web_tip(int id, const char *tip, int length);
void tk_web_raise(int id);
void tk_web_align(int id, int align, int vcentre);
void tk_web_caption(int id, const char *text, int length);
int tk_web_measure(int id);  // width in the low 16 bits, height above them
// What a screen reader is told of a change away from the focus, politely.
void tk_web_announce(const char *message, int length);
void tk_web_down(int id, int down);
void tk_web_checked(int id, int checked);
void tk_web_face(int id, int rgb);
void tk_web_read_only(int id, int readOnly);
char *tk_web_text(int id);  // a malloc'd block: the length as 4 bytes, then the bytes
void tk_web_set_text(int id, const char *text, int length);
void tk_web_items(int id, const char *joined, int length, int count);
void tk_web_select_all_if_focused(int id);
void tk_web_completion(int id, const char *text, int length, int selectedFrom);
void tk_web_popup(int id, int left, int top, int width, int height, int current);
// A spinner's arrows, and how a held one repeats.
void tk_web_spin(int id, int orientation, int repeatDelayMs, int repeatIntervalMs);
void tk_web_spin_position(int id, int position, int min, int max);
void tk_web_arrow_names(int id, const char *next, int nextLength, const char *prev, int prevLength);
void tk_web_value_of(int field, int spinner);

void tk_web_window_caption(const char *text, int length);
void tk_web_window_size(int width, int height);
void tk_web_tab_order(const int *ids, int count);
void tk_web_window_show(int latchedFace);
void tk_web_window_close();

void tk_web_post();
void tk_web_run_loop();
void tk_web_box(int kind, const char *title, int titleLength, const char *text, int textLength);
int tk_web_decimal_separator();
int tk_web_today();
void tk_web_clipboard(const char *text, int length);
}

namespace tk::web {

// A text that toolkit.js handed over, freed here.
std::string TakeText(char *block);

}  // namespace tk::web
