// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/check_box.h"

#include "toolkit/handler_guard.h"
#include "toolkit/native.h"

namespace tk {

// Keeps checked_ in step with the native box and raises OnClick when the tick changes. SetChecked
// and the accessible toggle draw the new state themselves, while NativeToggled only records what
// the box reports.
CheckBox::CheckBox(Window &owner, std::string name, const Bounds &bounds, const Design &design)
    : Control(owner, std::move(name), design)
{
    auto native = MakeNativeCheckBox(*this, design);
    box_ = native.get();
    Attach(std::move(native), bounds);
    caption_ = design.text;
    box_->SetCaption(caption_);
}

// The caption it already has changes nothing on screen.
void CheckBox::SetCaption(std::string caption)
{
    if (caption == caption_)
        return;
    caption_ = std::move(caption);
    box_->SetCaption(caption_);
    CaptionChanged();
}

void CheckBox::SetChecked(bool checked)
{
    if (checked == checked_)
        return;
    // Stored before the box is redrawn: should ShowChecked come back through NativeToggled, the
    // states are equal and OnClick is still raised once.
    checked_ = checked;
    box_->ShowChecked(checked);
    Raise(OnClick, this);
}

void CheckBox::NativeToggled(bool checked)
{
    if (checked == checked_)
        return;
    checked_ = checked;
    Raise(OnClick, this);
}

void CheckBox::NativeMouseUp(const MouseArgs &mouse)
{
    Raise(OnMouseUp, this, mouse);
}

void CheckBox::NativeKeyToggle()
{
    Raise(OnKeyToggle, this);
}

void CheckBox::NativeAccessibleToggle()
{
    Later([this] {
        // Flipped when the action runs, not when it is posted, so two waiting toggles cancel out
        // instead of setting the same state twice.
        checked_ = !checked_;
        box_->ShowChecked(checked_);
        Raise(OnClick, this);
        Raise(OnKeyToggle, this);
    });
}

void CheckBox::Unbind()
{
    Control::Unbind();
    OnClick = nullptr;
    OnMouseUp = nullptr;
    OnKeyToggle = nullptr;
}

}  // namespace tk
