// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What every web native control does the same way: a DOM element of the
// window's form, placed at the design's coordinates, shown, enabled, named
// and coloured; the page reports its input back by the element's number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "toolkit/native.h"
#include "toolkit/web/page_changes.h"
#include "toolkit/web/web_bridge.h"

namespace tk::web {

// Input the page reports for an element, by what happened.
enum class Event {
    MouseDown = 1,           // a: button (0 left, 1 middle, 2 right), b, c: x, y in the control
    Click,                   // a left press released over a button
    AccessibleClick,         // a screen reader pressed a button
    Toggled = 10,            // a: the tick the user gave a check box
    MouseUp,                 // as MouseDown, after a press on a check box
    KeyToggle,               // the space bar toggled a check box
    AccessibleToggle,        // a screen reader toggled a check box
    FieldKey = 20,           // a: FieldKey; answers 1 when the key was taken
    Arrow = 30,              // a: 0 next, 1 prev
    AccessibleStep,          // as Arrow, from a screen reader
    Picked = 40,             // a: the item index
    ListKey,                 // a: ListKey, b: Alt held, c: the popup's current item, -2 when closed
    Typed,                   // text: what the key being handled types
    KeyEdit,                 // text: the box's text after the key; a: the cursor at its end
    Changed,                 // text: the box's text after an edit that is no key's
    Wheel,                   // a: 120ths of a notch, away from the user; b: the list focused
    Removed = 46,            // text: the text; a, b: the selection; c: 1 its end, 2 forward
    Open = 47,               // a, b, c: the visible part's left, top, width + height << 16
    Current = 48,            // answers the item the text names, or -1
    AccessibleSetText = 49,  // text: the whole new text
    Shortcut = 60,           // a: letter, b: 1 shift + 2 Page Up + 4 Page Down, c: text selected
    Closing,                 // the window is going
    Tab,                     // a: 1 Tab, 0 Shift+Tab; b: the control with the focus, or 0; answers 1 when taken
};

// An element of the page: the input it reports, and whether it can take the
// keyboard focus now.
class WebElement {
public:
    virtual ~WebElement() = default;
    virtual int OnEvent(Event what, int a, int b, int c, const std::string &text) = 0;
    virtual bool CanTakeFocus() const { return false; }
};

// The element numbers and whom their input goes to.
void Register(int id, WebElement *element);
void Unregister(int id);
WebElement *ElementOf(int id);

// The control of element ID, which may hold the keyboard focus, is being
// hidden or disabled in WINDOW: the focus moves on by the window's tab order.
void FocusLeaving(const Window &window, int id);

int Rgb(const Color &color);

template <class Base>
class WebNative : public Base, public WebElement {
public:
    // The element carries the control's name, as a widget its object name.
    // A text box or a check box TAKES_FOCUS; buttons, labels and spinners never do.
    WebNative(const Control &owner, int kind, int variant = 0, bool takesFocus = false)
        : id_(NewElement()), window_(owner.Owner()), takesFocus_(takesFocus)
    {
        Send(Change::Create, id_, {kind, variant}, {owner.Name()});
        Register(id_, this);
    }
    ~WebNative() override
    {
        Unregister(id_);
        Send(Change::Destroy, id_);
    }

    int Id() const { return id_; }

    Bounds Geometry() const override { return bounds_; }
    void SetGeometry(const Bounds &b) override
    {
        bounds_ = b;
        Place(b);
    }
    void SetVisible(bool visible) override { SetState(visible_, visible, Change::Visible); }
    void SetEnabled(bool enabled) override { SetState(enabled_, enabled, Change::Enabled); }
    bool CanTakeFocus() const final { return takesFocus_ && visible_ && enabled_; }
    void SetFont(const FontSpec &font) override
    {
        Send(Change::Font, id_, {font.height, font.bold, Rgb(font.color)}, {font.face});
    }
    void SetAccessibleName(const std::string &name) override { Send(Change::Name, id_, {}, {name}); }
    void SetAccessibleShortcut(const std::string &keys) override { Send(Change::Shortcut, id_, {}, {keys}); }
    void SetToolTip(const std::string &tip) override { Send(Change::Tip, id_, {}, {tip}); }
    void BringToFront() override { Send(Change::Raise, id_); }
    void Detach() override { detached_ = true; }
    void *Handle() const override { return reinterpret_cast<void *>(static_cast<std::intptr_t>(id_)); }

    int OnEvent(Event what, int a, int b, int c, const std::string &text) final
    {
        return detached_ ? 0 : Handle(what, a, b, c, text);
    }

protected:
    virtual int Handle(Event what, int a, int b, int c, const std::string &text) = 0;

    // The element at B, unless it stands there already.
    void Place(const Bounds &b)
    {
        if (placed_ && b == *placed_)
            return;
        placed_ = b;
        Send(Change::Place, id_, {b.left, b.top, b.width, b.height});
    }

private:
    // Shown or enabled: the page is told only what it does not show already,
    // and the keyboard focus leaves a control that loses it.
    void SetState(bool &state, bool value, Change change)
    {
        if (value == state)
            return;
        if (!value)
            FocusLeaving(window_, id_);
        state = value;
        Send(change, id_, {value});
    }

    int id_;
    const Window &window_;
    Bounds bounds_{};
    std::optional<Bounds> placed_;
    bool takesFocus_;
    bool visible_ = true;  // as the element is made
    bool enabled_ = true;
    bool detached_ = false;
};

inline MouseArgs MouseOf(int button, int x, int y)
{
    const MouseButton b = button == 2 ? MouseButton::Right : button == 1 ? MouseButton::Middle : MouseButton::Left;
    return {b, x, y};
}

}  // namespace tk::web
