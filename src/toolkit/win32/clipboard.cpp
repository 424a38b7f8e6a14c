// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/win32/clipboard.h"

#include <cstring>
#include <string>

#include "toolkit/platform.h"
#include "toolkit/win32/text.h"

namespace tk {

namespace win32 {

bool PasteWhole(HWND window)
{
    if (!OpenClipboard(window))
        return false;
    std::wstring text;
    bool found = false;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto *chars = static_cast<const wchar_t *>(GlobalLock(data))) {
            text = chars;
            found = true;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    if (found)
        SendMessageW(window, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    return found;
}

namespace {

// Windows text ends its lines with CR LF, and older programs show a line
// feed alone as no break at all: each one is written as CR LF.
std::wstring WithWindowsLineEnds(const std::string &text)
{
    const std::wstring wide = Wide(text);
    std::wstring ended;
    ended.reserve(wide.size() + wide.size() / 16);
    for (std::size_t i = 0; i < wide.size(); ++i) {
        if (wide[i] == L'\n' && (i == 0 || wide[i - 1] != L'\r'))
            ended += L'\r';
        ended += wide[i];
    }
    return ended;
}

}  // namespace

}  // namespace win32

namespace platform {

void SetClipboardText(const std::string &text)
{
    const std::wstring wide = win32::WithWindowsLineEnds(text);
    if (!OpenClipboard(nullptr))
        return;
    EmptyClipboard();
    const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        if (void *to = GlobalLock(memory)) {
            std::memcpy(to, wide.c_str(), bytes);
            GlobalUnlock(memory);
            if (!SetClipboardData(CF_UNICODETEXT, memory))
                GlobalFree(memory);
        } else {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
}

}  // namespace platform

}  // namespace tk
