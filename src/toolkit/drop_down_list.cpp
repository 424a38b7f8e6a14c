// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/drop_down_list.h"

#include "toolkit/handler_guard.h"
#include "toolkit/native.h"
#include "toolkit/platform.h"
#include "toolkit/rules/list_text.h"

namespace tk {

// Keeps the item vector and the native list in step and decides which text changes raise OnChange.
// Picks, key steps and wheel steps meet in Choose, which writes the item's text before reporting,
// so that the handler reads the new text. Typing is judged by edits_, which says whether a key or
// a change notice is to be reported. Write tells edits_ of a text before the native box receives
// it.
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
    return IndexOfText(items_, text);
}

DropDownList::DropDownList(Window &owner, std::string name, const Bounds &bounds, const Design &design)
    : Control(owner, std::move(name), design), items_(*this)
{
    auto native = MakeNativeList(*this, design);
    // Attach takes over the native object, so a plain pointer is kept for the list's own calls. It
    // must be set before the items are added, because Add sends them through it.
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
    Write(text);
}

void DropDownList::Write(const std::string &text)
{
    edits_.Written(text);
    list_->SetText(text);
}

void DropDownList::Unbind()
{
    Control::Unbind();
    OnChange = nullptr;
}

void DropDownList::Choose(int index)
{
    Write(items_[index]);
    list_->SelectAllIfFocused();
    Raise(OnChange, this);
}

void DropDownList::NativePicked(int index)
{
    if (index >= 0 && index < items_.Count())
        Choose(index);
}

void DropDownList::NativeStep(int by)
{
    const int at = CurrentIndex();
    const int next = SteppedItem(at, by, items_.Count());
    // An index that did not move is no choice: the text stays as it is and OnChange is not raised.
    if (next != at)
        Choose(next);
}

bool DropDownList::NativeWheel(int delta, bool focused)
{
    if (!focused) {
        wheel_.Forget();
        return false;
    }
    // A turn that gives zero steps chooses nothing, yet the list still reports it as taken.
    if (const int by = wheel_.Turn(delta))
        NativeStep(by);
    return true;
}

void DropDownList::NativeKeyStarts()
{
    edits_.KeyStarts();
}

// A typed character is completed before its edit is reported, so that the
// handler reads the completed text.
void DropDownList::NativeKeyEnds(const std::string &typed, bool cursorAtEnd)
{
    if (!edits_.KeyEnds())
        return;
    if (cursorAtEnd && IsTypedCharacter(typed)) {
        if (const auto completion = CompletionOf(items_.All(), Text())) {
            edits_.Written(completion->text);
            list_->ShowCompletion(completion->text, completion->selectedFrom);
        }
    }
    Raise(OnChange, this);
}

void DropDownList::NativeTextChanged(const std::string &text)
{
    if (edits_.Changed(text))
        Raise(OnChange, this);
}

void DropDownList::NativeAccessibleSetText(std::string text)
{
    // The text moves into the closure, which has to own it until the event loop runs the write.
    Later([this, text = std::move(text)] {
        Write(text);
        Raise(OnChange, this);
    });
}

}  // namespace tk
