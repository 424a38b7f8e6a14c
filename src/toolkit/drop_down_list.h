// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// An editable drop-down list: the user picks an item or types a text.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/control.h"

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
    // The first item that begins with the text, ignoring letter case; -1
    // when none does.
    int IndexOfPrefix(const std::string &text) const;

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

    // Reported by the native list; not for handlers.
    void NativePicked(int index);
    void NativeStep(int by);
    void NativeEdited();
    // A screen reader set the whole text: an edit by the user, run from the
    // event loop (the text changes, then a change is reported).
    void NativeAccessibleSetText(std::string text);
    // The item a typed text is completed to, or -1.
    int CompletionFor(const std::string &typed) const { return items_.IndexOfPrefix(typed); }

private:
    friend class ItemList;
    // A person chose an item: its text is the list's text, then a change is reported.
    void Choose(int index);

    NativeList *list_;
    ItemList items_;
};

}  // namespace tk
