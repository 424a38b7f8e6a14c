// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/rules/tab_order.h"

namespace tk {

namespace {

// The first control that can take the focus in STEPS steps from FROM (one
// step a control, the given way round, wrapping), or -1.
int Search(const std::vector<bool> &canTakeFocus, int from, bool forward, int steps)
{
    const int count = static_cast<int>(canTakeFocus.size());
    for (int step = 1; step <= steps; ++step) {
        const int at = ((from + (forward ? step : -step)) % count + count) % count;
        if (canTakeFocus[static_cast<std::size_t>(at)])
            return at;
    }
    return -1;
}

bool InOrder(const std::vector<bool> &canTakeFocus, int at)
{
    return at >= 0 && at < static_cast<int>(canTakeFocus.size());
}

}  // namespace

int FirstInTabOrder(const std::vector<bool> &canTakeFocus)
{
    return NextInTabOrder(canTakeFocus, -1, true);
}

int NextInTabOrder(const std::vector<bool> &canTakeFocus, int from, bool forward)
{
    const int count = static_cast<int>(canTakeFocus.size());
    if (count == 0)
        return -1;
    // From outside the order, the search starts just before its first
    // control (Tab) or just after its last (Shift+Tab).
    if (!InOrder(canTakeFocus, from))
        return Search(canTakeFocus, forward ? count - 1 : 0, forward, count);
    return Search(canTakeFocus, from, forward, count);
}

int FocusAfterLeaving(const std::vector<bool> &canTakeFocus, int leaving)
{
    const int count = static_cast<int>(canTakeFocus.size());
    if (!InOrder(canTakeFocus, leaving))
        return FirstInTabOrder(canTakeFocus);
    return Search(canTakeFocus, leaving, true, count - 1);
}

}  // namespace tk
