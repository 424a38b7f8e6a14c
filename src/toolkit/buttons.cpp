// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/buttons.h"

#include "toolkit/handler_guard.h"
#include "toolkit/native.h"
#include "toolkit/window.h"

namespace tk {

// Brings clicks from the native button, from code and from a screen reader to NativeClick, which
// lets Pressed apply the latch rule and then raises OnClick, so a handler sees the new state.
// Click tests the shown and enabled states itself, while an accessible click leaves that to Later.
// LatchButton overrides Pressed and finds the rest of its group through the owner window.
ButtonBase::ButtonBase(Window &owner, std::string name, const Bounds &bounds, const Design &design, bool latching)
    : Control(owner, std::move(name), design)
{
    auto native = MakeNativeButton(*this, design, latching);
    // Taken before the move below, which hands ownership to the base class.
    button_ = native.get();
    Attach(std::move(native), bounds);
    caption_ = design.text;
    button_->SetCaption(caption_);
}

// The caption it already has changes nothing on screen.
void ButtonBase::SetCaption(std::string caption)
{
    if (caption == caption_)
        return;
    caption_ = std::move(caption);
    button_->SetCaption(caption_);
    CaptionChanged();
}

void ButtonBase::Click()
{
    if (Visible() && Enabled())
        NativeClick();
}

void ButtonBase::NativeAccessibleClick()
{
    Later([this] { NativeClick(); });
}

void ButtonBase::Unbind()
{
    Control::Unbind();
    OnClick = nullptr;
    OnMouseDown = nullptr;
}

void ButtonBase::NativeMouseDown(const MouseArgs &mouse)
{
    Raise(OnMouseDown, this, mouse);
}

void ButtonBase::NativeClick()
{
    Pressed();
    Raise(OnClick, this);
}

LatchButton::LatchButton(Window &owner, std::string name, const Bounds &bounds, const Design &design)
    : ButtonBase(owner, std::move(name), bounds, design, true), group_(design.group), allowAllUp_(design.allowAllUp)
{
    // Latch does not release the rest of the group, so a design should mark only one button of a
    // group as down.
    Latch(design.down && group_ > 0);
}

void LatchButton::Latch(bool down)
{
    down_ = down;
    Button().ShowDown(down);
}

void LatchButton::SetDown(bool down)
{
    if (group_ == 0)
        down = false;  // a button outside every group cannot stay down
    if (down == down_)
        return;
    if (!down && !allowAllUp_)
        return;
    // The others are released through Latch, because SetDown would refuse to release a button
    // whose allowAllUp_ is off.
    if (down)
        for (LatchButton *other : Owner().Group(group_))
            if (other != this)
                other->Latch(false);
    Latch(down);
}

void LatchButton::Pressed()
{
    if (down_ && allowAllUp_)
        SetDown(false);
    else if (!down_)
        SetDown(true);
    else
        Latch(true);  // the platform may have drawn it released; keep it latched
}

FlatButton::FlatButton(Window &owner, std::string name, const Bounds &bounds, const Design &design)
    : ButtonBase(owner, std::move(name), bounds, design, false)
{
}

}  // namespace tk
