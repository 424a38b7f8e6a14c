// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/rules/popup_place.h"

#include <algorithm>

namespace tk {

// Limits the rows a popup wants, then fits them beside the list. PlacePopup tries below, then
// above, and drops rows only when neither side holds them all.
int PopupRows(int items, int designRows)
{
    return std::max(0, std::min(items, std::max(1, designRows)));
}

PopupPlace PlacePopup(Bounds list, Bounds work, int rows, int rowHeight, int frame)
{
    // The row height is a divisor below, so it must not be 0.
    rowHeight = std::max(1, rowHeight);
    const int listBottom = list.top + list.height, workBottom = work.top + work.height;
    const int below = workBottom - listBottom, above = list.top - work.top;
    PopupPlace place;
    place.rows = rows;
    place.height = rows * rowHeight + frame;
    place.top = listBottom;
    if (place.height > below) {
        if (place.height <= above) {
            place.top = list.top - place.height;
        } else {
            const int room = std::max(below, above);
            // With room 105, frame 2 and rows of 20, 103 / 20 gives 5 rows and a height of 102.
            place.rows = std::clamp((room - frame) / rowHeight, 1, std::max(1, rows));
            place.height = place.rows * rowHeight + frame;
            place.top = below >= above ? listBottom : list.top - place.height;
        }
    }
    // Only where one row fits on neither side does this move it onto the list.
    place.top = std::max(work.top, std::min(place.top, workBottom - place.height));
    place.width = list.width;
    // The outer max wins, so a list wider than the work area starts at its left edge.
    place.left = std::max(work.left, std::min(list.left, work.left + work.width - place.width));
    return place;
}

}  // namespace tk
