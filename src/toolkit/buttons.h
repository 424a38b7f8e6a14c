// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Push buttons drawn by the window: latching buttons in exclusive groups, and
// flat buttons that only report a click.
#pragma once

#include <functional>

#include "toolkit/control.h"

namespace tk {
class NativeButton;
}

namespace tk {

class ButtonBase : public Control {
public:
    const std::string &Caption() const { return caption_; }
    void SetCaption(std::string caption);
    bool Windowed() const override { return false; }
    void Unbind() override;

    // A left press released over the button.
    std::function<void(Control *)> OnClick;
    // Any mouse button pressed on the button, before anything else happens.
    std::function<void(Control *, const MouseArgs &)> OnMouseDown;

    // What a click does, for the keys that stand for one: a shown and
    // enabled button applies its latch rule and reports the click; no mouse
    // button is reported pressed.
    void Click();

    // Reported by the native button; not for handlers.
    void NativeMouseDown(const MouseArgs &mouse);
    void NativeClick();
    // A screen reader pressed the button: a click, run from the event loop.
    void NativeAccessibleClick();

protected:
    ButtonBase(Window &owner, std::string name, const Bounds &bounds, const Design &design, bool latching);
    std::string AccessibleCaption() const override { return caption_; }
    // What a click does to the button before it is reported.
    virtual void Pressed() {}
    NativeButton &Button() const { return *button_; }

private:
    NativeButton *button_;
    std::string caption_;
};

// Stays down when pressed. Buttons of one group (a number above 0) exclude
// each other; pressing the latched one again leaves it latched and reports
// the click again, unless the group allows all buttons up, when it releases.
class LatchButton : public ButtonBase {
public:
    LatchButton(Window &owner, std::string name, const Bounds &bounds, const Design &design);

    bool Down() const { return down_; }
    // Latching releases the others of the group; reports nothing. Releasing
    // the latched button of a group that must keep one down is refused.
    void SetDown(bool down);

    int GroupIndex() const { return group_; }

protected:
    void Pressed() override;

private:
    void Latch(bool down);

    int group_;
    bool allowAllUp_;
    bool down_ = false;
};

class FlatButton : public ButtonBase {
public:
    FlatButton(Window &owner, std::string name, const Bounds &bounds, const Design &design);
};

}  // namespace tk
