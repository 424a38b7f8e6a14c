// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/rules/label_fit.h"

#include <algorithm>

namespace tk {

namespace {

// The span [START, START + LENGTH) grown to NEEDED, BEFORE / OF of the growth
// put before its start: none keeps the start, all of it the end, half the
// middle (the odd pixel going after it).
void Grow(int &start, int &length, int needed, int before, int of)
{
    if (needed <= length)
        return;
    start -= (needed - length) * before / of;
    length = needed;
}

// The span moved into [0, LIMIT), and cut to it where it is longer.
void Keep(int &start, int &length, int limit)
{
    if (limit <= 0)
        return;
    length = std::min(length, limit);
    start = std::clamp(start, 0, limit - length);
}

}  // namespace

std::string_view TextToFit(std::string_view caption, Align align)
{
    if (align == Align::Left)
        caption.remove_suffix(caption.size() - std::min(caption.size(), caption.find_last_not_of(' ') + 1));
    else if (align == Align::Right)
        caption.remove_prefix(std::min(caption.size(), caption.find_first_not_of(' ')));
    return caption;
}

Bounds FitLabel(Bounds box, TextSize text, Align align, bool vcentre, TextSize client)
{
    const int before = align == Align::Left ? 0 : align == Align::Right ? 2 : 1;
    Grow(box.left, box.width, text.width, before, 2);
    Grow(box.top, box.height, text.height, vcentre ? 1 : 0, 2);
    Keep(box.left, box.width, client.width);
    Keep(box.top, box.height, client.height);
    return box;
}

}  // namespace tk
