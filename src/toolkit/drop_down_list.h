// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// An editable drop-down list: the user picks an item or types a text.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/control.h"
#include "toolkit/rules/list_edit.h"
#include "toolkit/rules/list_keys.h"

namespace tk {

class DropDownList;
class NativeList;

// The item list of a drop-down list.
class ItemList {
public:
    explicit ItemList(DropDownList &list) : list_(list) {}
    void Clear();
    void Add(const std::string &item);
    int Count() const;
    std::string operator[](int index) const;
    // The first item equal to the text, ignoring letter case; -1 when none is.
    int IndexOf(const std::string &text) const;
    const std::vector<std::string> &All() const { return items_; }

private:
    DropDownList &list_;
    std::vector<std::string> items_;
};

class DropDownList : public Control {
public:
    DropDownList(Window &owner, std::string name, const Bounds &bounds, const Design &design);

    std::string Text() const;
    // Sets the text from code: reports no change.
    void SetText(const std::string &text);

    ItemList &Items() { return items_; }
    const ItemList &Items() const { return items_; }

    void Unbind() override;

    // The user picked an item (the text is then the item's) or edited the text.
    std::function<void(Control *)> OnChange;

    // Reported by the native list, as native.h tells; not for handlers.
    // A backend on a browser's DOM, say, calls: on keydown, MeaningOfKey
    // (rules/list_keys.h) and, for a key of the list's, preventDefault and
    // its action; on the input event of a typed character (inputType
    // "insertText"), NativeKeyStarts, NativeTextChanged(value) and
    // NativeKeyEnds(data, selectionStart == selectionEnd == value.length);
    // on any other input event (a paste, a cut, a deletion by a key),
    // NativeTextChanged(value) alone; on wheel, NativeWheel with -deltaY
    // turned into 120ths of a notch; on a click on an item, NativePicked.
    // The user picked item INDEX from the popup.
    void NativePicked(int index);
    // The item BY places from the one the text names is chosen (the Step of
    // a key's meaning).
    void NativeStep(int by);
    // The wheel turned DELTA units (120 a notch, positive away from the user)
    // over the list; FOCUSED when the list has the keyboard focus. True when
    // the list took the turn.
    bool NativeWheel(int delta, bool focused);
    // A key goes to the text box; it has been handled (TYPED: the text it
    // typed, empty for none or with Ctrl, Alt or Meta held; CURSOR_AT_END:
    // the cursor is at the end of the text, nothing selected).
    void NativeKeyStarts();
    void NativeKeyEnds(const std::string &typed, bool cursorAtEnd);
    // The user changed the box's text to TEXT (every change notice of the box).
    void NativeTextChanged(const std::string &text);
    // A screen reader set the whole text: an edit by the user, run from the
    // event loop (the text changes, then a change is reported).
    void NativeAccessibleSetText(std::string text);
    // The item the text names, the popup's current one when it opens; -1.
    int CurrentIndex() const { return items_.IndexOf(Text()); }

private:
    friend class ItemList;
    // A person chose an item: its text is the list's text, then a change is reported.
    void Choose(int index);
    // Writes the box's text from code or for the list itself: no edit.
    void Write(const std::string &text);

    NativeList *list_;
    ItemList items_;
    ListEdits edits_;
    WheelSteps wheel_;
};

}  // namespace tk
