// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a drop-down list's popup goes: as wide as the list, right below it
// with all the rows it shows; above it when they fit only there; where they
// fit on neither side, as many rows as fit on the side with more room. It
// never reaches past the work area (the screen less its panels), so its left
// edge moves in from a screen edge. Pixels of the screen, whatever their size.
#pragma once

#include "toolkit/control.h"

namespace tk {

struct PopupPlace {
    int left = 0, top = 0, width = 0, height = 0;
    int rows = 0;  // the rows it shows
    friend bool operator==(const PopupPlace &, const PopupPlace &) = default;
};

// The rows a popup shows at most: one for each item, up to the design's count.
int PopupRows(int items, int designRows);

// LIST and WORK in screen pixels; ROWS the rows wanted, each ROW_HEIGHT
// high; FRAME what the popup's border adds to its height.
PopupPlace PlacePopup(Bounds list, Bounds work, int rows, int rowHeight, int frame);

}  // namespace tk
