// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The design is laid out at 96 dpi; the windows are shown at the dpi of
// their monitor, with the functions of newer systems where they exist.
#pragma once

#include <windows.h>

#include "toolkit/control.h"

namespace tk::win32 {

inline constexpr int kDesignDpi = 96;

// A design length at DPI; edges are scaled rather than sizes, so that boxes
// that meet at 96 dpi still meet.
int Scaled(int length, int dpi);
RECT ScaledRect(const Bounds &bounds, int dpi);
// Real pixels back to design units, for the mouse positions reported.
int Unscaled(int pixels, int dpi);

int DpiOf(HWND window);
int SystemMetricFor(int index, int dpi);
// The window rectangle around a client RECT at DPI.
bool AdjustForDpi(RECT &rect, DWORD style, DWORD exStyle, int dpi);
// Asks for per-monitor dpi awareness unless the manifest has chosen already.
void BecomeDpiAware();

}  // namespace tk::win32
