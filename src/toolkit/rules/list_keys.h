// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What the keys and the wheel do in a drop-down list.
//
// With the popup closed: Up and Down choose the item before or after the one
// the text names (the first when it names none), Alt+Up, Alt+Down and F4
// open the popup; every other key is the text box's.
// With the popup open: Up, Down, Page Up and Page Down move its current item
// (a page is the rows shown less one) and choose nothing; Enter closes it
// and chooses the current item, if there is one; Escape, Alt+Up, Alt+Down
// and F4 close it; every other key is the text box's, as if it were closed.
// A backend maps its key to a ListKey (a browser's KeyboardEvent.key
// "ArrowUp", "ArrowDown", "PageUp", "PageDown", "Enter", "Escape", "F4"),
// asks MeaningOfKey and does what it says; for None it lets the text box
// have the key.
#pragma once

namespace tk {

enum class ListKey { Up, Down, PageUp, PageDown, Enter, Escape, F4, Other };

enum class ListAction {
    None,   // not the list's key
    Step,   // choose the item `by` places from the current one
    Move,   // move the popup's current item `by` places, choosing nothing
    Open,   // open the popup
    Close,  // close the popup, choosing nothing
    Pick,   // close the popup and choose its current item, if it has one
};

struct ListKeyMeaning {
    ListAction action = ListAction::None;
    int by = 0;
    friend bool operator==(const ListKeyMeaning &, const ListKeyMeaning &) = default;
};

ListKeyMeaning MeaningOfKey(ListKey key, bool alt, bool popupOpen, int rowsShown);

// The item `by` places from item AT of COUNT, kept within the items; the
// first item when AT is none (-1); -1 when there are no items.
int SteppedItem(int at, int by, int count);

// The wheel chooses items only in the list that has the focus; its turns
// are added up until they make whole steps (120 units a step, as Qt and
// Windows count them; a browser's wheel event gives pixels or lines, which
// its backend turns into these units).
class WheelSteps {
public:
    // A turn of DELTA units, positive away from the user. The steps it
    // makes, positive towards later items (a turn away from the user goes
    // up the list); 0 while they are not a whole one.
    int Turn(int delta);
    // The focus went elsewhere: what was not yet a step is forgotten.
    void Forget() { partial_ = 0; }

private:
    int partial_ = 0;
};

}  // namespace tk
