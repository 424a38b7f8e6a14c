// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The base of every control of the form toolkit, and the design-time
// description from which a control is built.
//
// The toolkit's public headers are free of Qt: a window built on them sees
// controls, their state and their events, never the widgets behind them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/rules/geometry.h"

namespace tk {

class NativeControl;
class Window;

struct Color {
    std::uint8_t r = 0, g = 0, b = 0;
    bool system = false;  // the desktop's window-text colour rather than a fixed one
    friend bool operator==(const Color &, const Color &) = default;
};

inline constexpr Color clWindowText{0, 0, 0, true};
inline constexpr Color clBlack{0, 0, 0};
inline constexpr Color clRed{255, 0, 0};
inline constexpr Color clGreen{0, 128, 0};

struct FontSpec {
    std::string face = "MS Sans Serif";
    int height = 11;  // character height in pixels at 96 dpi
    bool bold = false;
    Color color = clWindowText;
};

enum class Orientation { Horizontal, Vertical };
enum class Edge { Top, Bottom, Left };

// Everything a form designer stores about a control. Each kind reads the
// members that concern it and ignores the rest.
struct Design {
    std::string text{};
    FontSpec font{};
    Align align = Align::Left;
    bool fixed = false;       // label: keeps its box, text centred vertically
    bool vcentre = false;     // label that sizes itself but centres vertically
    bool announce = false;    // label: a screen reader is told of each new caption
    int group = 0;            // latching button: exclusive group number
    bool allowAllUp = false;  // latching button: the latched one may be released
    bool down = false;        // latching button: latched at start
    bool visible = true;
    bool enabled = true;
    bool readOnly = false;                              // field
    bool buttonFace = false;                            // field: drawn on the button-face colour
    std::vector<std::string> items{};                   // drop-down list
    int dropDownCount = 8;                              // drop-down list: rows shown when open
    Orientation orientation = Orientation::Horizontal;  // spinner
    int min = 0, max = 100, position = 0;               // spinner
    std::string associate{};                            // spinner: name of the field it writes its position into
    Edge edge = Edge::Bottom;                           // bevel: the edge its line runs along
    // The label beside a control without a caption of its own, whose text
    // names the control to a screen reader.
    std::string describedBy{};
};

enum class MouseButton { Left, Right, Middle };
struct MouseArgs {
    MouseButton button = MouseButton::Left;
    int x = 0, y = 0;
};

enum class SpinDirection { Next, Prev };  // Next: right or up arrow, position rises

class Control {
public:
    Control(const Control &) = delete;
    Control &operator=(const Control &) = delete;
    virtual ~Control();

    const std::string &Name() const { return name_; }
    Window &Owner() const { return owner_; }

    // The control's own shown state, whether or not its window is on screen.
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetTop(int top);

    // The tip shown while the pointer rests on the control.
    const std::string &Hint() const { return hint_; }
    void SetHint(std::string hint);

    Color FontColor() const { return font_.color; }
    void SetFontColor(Color color);
    bool FontBold() const { return font_.bold; }

    // Windowed controls (fields, lists, check boxes, spinners) lie above the
    // drawn ones (labels, buttons, bevels) where they overlap.
    virtual bool Windowed() const { return true; }

    // Stops every event of the control from reaching its handlers.
    virtual void Unbind();

    // The platform's side of the control.
    NativeControl &Native() const { return *native_; }
    const std::string &DescribedBy() const { return describedBy_; }

    // The name a screen reader speaks. With `withCaption` the control's
    // caption follows the name and is kept up to date with it, so that a
    // button whose caption is a number says what it is ("K2: мінімум 1,5").
    void SetAccessibleName(std::string name, bool withCaption = false);
    // The whole name as it stands.
    std::string AccessibleName() const;
    // The keys that work the control, as a screen reader announces them.
    void SetShortcutText(std::string keys);
    const std::string &ShortcutText() const { return shortcut_; }

protected:
    Control(Window &owner, std::string name, const Design &design);
    // Takes the native control made for this one and gives it the design's
    // place, font and states.
    void Attach(std::unique_ptr<NativeControl> native, const Bounds &bounds);

    // The caption a name set `withCaption` carries; none by default.
    virtual std::string AccessibleCaption() const { return {}; }
    // The caption changed: a name that carries it is told again.
    void CaptionChanged();

    // Runs `action` from the event loop, as the input of a person that
    // reaches the control then: not when the control is gone by then, nor
    // while it is hidden or disabled, nor while a box blocks the window.
    void Later(std::function<void()> action);

    FontSpec font_;

private:
    std::unique_ptr<NativeControl> native_;
    Window &owner_;
    std::string describedBy_;
    std::string hint_;
    std::string name_;
    std::string accessibleName_;
    std::string shortcut_;
    bool nameWithCaption_ = false;
    // Alive as long as the control: what Later posts looks at it first.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    bool visible_ = true;
    bool enabled_ = true;
};

}  // namespace tk
