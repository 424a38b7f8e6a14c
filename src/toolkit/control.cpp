// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/control.h"

#include "toolkit/message_box.h"
#include "toolkit/native.h"
#include "toolkit/platform.h"

namespace tk {

// Holds a control's state on the toolkit's side and passes each change on to the native control
// behind it. Construction takes two steps: this constructor copies the design, then the derived
// class makes its native control and hands it to Attach, before which the setters and position
// getters have nothing to work on. Font, visibility and names are kept here, while position is
// read back from the native control.
Control::Control(Window &owner, std::string name, const Design &design)
    : font_(design.font),
      owner_(owner),
      describedBy_(design.describedBy),
      name_(std::move(name)),
      visible_(design.visible),
      enabled_(design.enabled)
{
}

// Defined here because the header only forward-declares NativeControl, and deleting it through the
// unique_ptr needs the complete type.
Control::~Control() = default;

void Control::Attach(std::unique_ptr<NativeControl> native, const Bounds &bounds)
{
    native_ = std::move(native);
    native_->SetFont(font_);
    native_->SetGeometry(bounds);
    native_->SetVisible(visible_);
    native_->SetEnabled(enabled_);
}

void Control::Unbind()
{
    native_->Detach();
}

// A state the control already has is not set again: the native control is
// left alone, so nothing is redrawn or announced for it.
void Control::SetVisible(bool visible)
{
    if (visible == visible_)
        return;
    visible_ = visible;
    native_->SetVisible(visible);
}

void Control::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    native_->SetEnabled(enabled);
}

int Control::Left() const
{
    return native_->Geometry().left;
}
int Control::Top() const
{
    return native_->Geometry().top;
}
int Control::Width() const
{
    return native_->Geometry().width;
}
int Control::Height() const
{
    return native_->Geometry().height;
}

void Control::SetTop(int top)
{
    // Starts from the current bounds so that left, width and height stay as they are.
    Bounds b = native_->Geometry();
    b.top = top;
    native_->SetGeometry(b);
}

void Control::SetHint(std::string hint)
{
    hint_ = std::move(hint);
    native_->SetToolTip(hint_);
}

void Control::SetFontColor(Color color)
{
    if (color == font_.color)
        return;
    font_.color = color;
    native_->SetFont(font_);
}

void Control::SetAccessibleName(std::string name, bool withCaption)
{
    accessibleName_ = std::move(name);
    nameWithCaption_ = withCaption;
    native_->SetAccessibleName(AccessibleName());
}

std::string Control::AccessibleName() const
{
    return nameWithCaption_ ? accessibleName_ + AccessibleCaption() : accessibleName_;
}

void Control::CaptionChanged()
{
    if (nameWithCaption_)
        native_->SetAccessibleName(AccessibleName());
}

void Control::SetShortcutText(std::string keys)
{
    shortcut_ = std::move(keys);
    native_->SetAccessibleShortcut(shortcut_);
}

void Control::Later(std::function<void()> action)
{
    // A weak pointer does not prolong the token's life, so it expires with the control.
    std::weak_ptr<int> alive = alive_;
    platform::Post([this, alive, action = std::move(action)] {
        // The expiry test has to come first, since Visible and Enabled read members of a control
        // that may be gone.
        if (alive.expired() || !Visible() || !Enabled() || BoxShowing())
            return;
        action();
    });
}

}  // namespace tk
