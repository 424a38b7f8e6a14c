// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a label is drawn. Its box comes from the design (or from its text
// measured at the design's scale); at the font and scale in use the text may
// run wider or taller than that box, and then the box grows to hold it: away
// from the edge the text is aligned to (both ways for a centred one), and
// downwards, or both ways for a text centred vertically. No box reaches past
// the window's client area: one that would is moved back into it.
#pragma once

#include <string_view>

#include "toolkit/rules/geometry.h"

namespace tk {

// The part of CAPTION that must fit: blanks at the end its text is aligned
// away from (after a left-aligned text, before a right-aligned one) may run
// out of the box unseen.
std::string_view TextToFit(std::string_view caption, Align align);

// BOX, TEXT and CLIENT (the client area's size) in the same pixels; a
// client area of no size leaves the box where it grew.
Bounds FitLabel(Bounds box, TextSize text, Align align, bool vcentre, TextSize client);

}  // namespace tk
