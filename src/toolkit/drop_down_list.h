// An editable drop-down list: the user picks an item or types a text.
#pragma once

#include <functional>
#include <string>

#include "toolkit/control.h"

namespace tk {

class DropDownList;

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

private:
    DropDownList &list_;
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

    // Called by the widget; not for handlers.
    void ReportChange();

private:
    ItemList items_;
};

}  // namespace tk
