// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the keyboard focus goes in a window's tab order. The order is given
// as one flag a control, true for a control that can take the focus now
// (shown, enabled, one that takes the focus at all); positions are indexes
// into it, and -1 is no control of the order.
#pragma once

#include <vector>

namespace tk {

// The control a window gives the focus to when none of its controls has it:
// the first that can take it.
int FirstInTabOrder(const std::vector<bool> &canTakeFocus);

// Tab (FORWARD) or Shift+Tab pressed while the control at FROM holds the
// focus: the next control that can take it that way round, wrapping at the
// ends; FROM itself when no other can. From -1, Tab goes to the first and
// Shift+Tab to the last.
int NextInTabOrder(const std::vector<bool> &canTakeFocus, int from, bool forward);

// The control at LEAVING, which holds the focus, is being hidden or
// disabled: the next control after it that can take the focus, wrapping,
// never LEAVING itself; -1 when there is none, and the window keeps the
// focus.
int FocusAfterLeaving(const std::vector<bool> &canTakeFocus, int leaving);

}  // namespace tk
