// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/rules/list_keys.h"

#include <algorithm>

namespace tk {

// Turns keys, item positions and wheel turns into list movements. MeaningOfKey and SteppedItem
// work from their arguments alone, while WheelSteps carries a remainder from turn to turn.
ListKeyMeaning MeaningOfKey(ListKey key, bool alt, bool popupOpen, int rowsShown)
{
    const bool toggles = key == ListKey::F4 || (alt && (key == ListKey::Up || key == ListKey::Down));
    if (toggles)
        return {popupOpen ? ListAction::Close : ListAction::Open};
    // With one row shown, 1 - 1 would make a page of 0 and the key would move nothing.
    const int page = std::max(1, rowsShown - 1);
    if (!popupOpen) {
        switch (key) {
        case ListKey::Up: return {ListAction::Step, -1};
        case ListKey::Down: return {ListAction::Step, +1};
        default: return {};
        }
    }
    switch (key) {
    case ListKey::Up: return {ListAction::Move, -1};
    case ListKey::Down: return {ListAction::Move, +1};
    case ListKey::PageUp: return {ListAction::Move, -page};
    case ListKey::PageDown: return {ListAction::Move, +page};
    case ListKey::Enter: return {ListAction::Pick};
    case ListKey::Escape: return {ListAction::Close};
    default: return {};
    }
}

int SteppedItem(int at, int by, int count)
{
    if (count <= 0)
        return -1;
    if (at < 0 || at >= count)
        return 0;
    return std::clamp(at + by, 0, count - 1);
}

int WheelSteps::Turn(int delta)
{
    constexpr int kStep = 120;
    partial_ += delta;
    const int steps = partial_ / kStep;
    // Division truncates towards zero, so the remainder keeps its sign: two turns of 80 make 160,
    // which returns -1 and leaves 40.
    partial_ -= steps * kStep;
    return -steps;
}

}  // namespace tk
