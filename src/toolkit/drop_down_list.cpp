// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/drop_down_list.h"

#include <algorithm>

#include "toolkit/handler_guard.h"
#include "toolkit/native.h"
#include "toolkit/platform.h"

namespace tk {

void ItemList::Clear()
{
    items_.clear();
    list_.list_->SetItems(items_);
}

void ItemList::Add(const std::string &item)
{
    items_.push_back(item);
    list_.list_->SetItems(items_);
}

int ItemList::Count() const
{
    return static_cast<int>(items_.size());
}

std::string ItemList::operator[](int index) const
{
    return items_.at(static_cast<std::size_t>(index));
}

int ItemList::IndexOf(const std::string &text) const
{
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (platform::SameTextIgnoringCase(items_[i], text))
            return static_cast<int>(i);
    return -1;
}

int ItemList::IndexOfPrefix(const std::string &text) const
{
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (platform::StartsWithIgnoringCase(items_[i], text))
            return static_cast<int>(i);
    return -1;
}

DropDownList::DropDownList(Window &owner, std::string name, const Bounds &bounds, const Design &design)
    : Control(owner, std::move(name), design), items_(*this)
{
    auto native = MakeNativeList(*this, design);
    list_ = native.get();
    Attach(std::move(native), bounds);
    for (const std::string &item : design.items)
        items_.Add(item);
    SetText(design.text);
}

std::string DropDownList::Text() const
{
    return list_->Text();
}

void DropDownList::SetText(const std::string &text)
{
    list_->SetText(text);
}

void DropDownList::Unbind()
{
    Control::Unbind();
    OnChange = nullptr;
}

void DropDownList::Choose(int index)
{
    list_->SetText(items_[index]);
    list_->SelectAllIfFocused();
    Raise(OnChange, this);
}

void DropDownList::NativePicked(int index)
{
    if (index >= 0 && index < items_.Count())
        Choose(index);
}

// The item before or after the one the text names; the first when none is.
void DropDownList::NativeStep(int by)
{
    if (items_.Count() == 0)
        return;
    const int at = items_.IndexOf(Text());
    const int next = at == -1 ? 0 : std::clamp(at + by, 0, items_.Count() - 1);
    if (next != at)
        Choose(next);
}

void DropDownList::NativeEdited()
{
    Raise(OnChange, this);
}

void DropDownList::NativeAccessibleSetText(std::string text)
{
    Later([this, text = std::move(text)] {
        list_->SetText(text);
        Raise(OnChange, this);
    });
}

}  // namespace tk
