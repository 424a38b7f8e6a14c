// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The toolkit's texts are UTF-8, the system's UTF-16: the conversions, and a
// window's text as the system holds it.
#pragma once

#include <windows.h>

#include <string>

namespace tk::win32 {

// UTF-8 <-> UTF-16, character for character (a leading U+FEFF is kept).
std::wstring Wide(const std::string &utf8);
std::string Utf8(const std::wstring &wide);

// The whole text of WINDOW (its caption, or what an edit box holds).
std::wstring WindowText(HWND window);

}  // namespace tk::win32
