// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The Win32 event loop's side that the windows report to.
#pragma once

#include <windows.h>

namespace tk::win32 {

// A form's window is being destroyed: the event loop waiting for it ends.
void FormDestroyed(HWND window);

}  // namespace tk::win32
