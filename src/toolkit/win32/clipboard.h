// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The clipboard's text, into the edit boxes of the controls.
#pragma once

#include <windows.h>

namespace tk::win32 {

// Pastes the clipboard's text over the selection of the edit box WINDOW,
// whole: a one-line box of the system would keep only its first line, where
// the toolkit's fields and lists take every character. False when the
// clipboard holds no text.
bool PasteWhole(HWND window);

}  // namespace tk::win32
