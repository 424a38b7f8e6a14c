// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What the controls drawn by the toolkit paint with: the design's fonts at
// the real dpi, its colours, the visual styles, and a bitmap to paint into.
#pragma once

#include <windows.h>

#include <string>

#include "toolkit/control.h"

namespace tk::win32 {

// The design font at DPI, made once and kept for the process.
HFONT FontFor(const FontSpec &font, int dpi);
COLORREF ColorRefOf(Color color);
// True when the visual styles draw the controls of this process.
bool Themed();

// Paints into a bitmap (one kept for every paint) and puts it on TARGET at
// once, so that a control repainted on every action does not flicker.
// Drawing coordinates are those of TARGET.
class Offscreen {
public:
    Offscreen(HDC target, const RECT &area);
    ~Offscreen();
    Offscreen(const Offscreen &) = delete;
    Offscreen &operator=(const Offscreen &) = delete;
    HDC Dc() const { return dc_ ? dc_ : target_; }

private:
    HDC target_;
    RECT area_;
    HDC dc_ = nullptr;
    int saved_ = 0;
};

// Draws TEXT (lines split at line feeds) into BOX with DrawText FLAGS,
// centred vertically when VCENTRE.
void DrawLines(HDC dc, const std::wstring &text, RECT box, UINT flags, bool vcentre);

}  // namespace tk::win32
