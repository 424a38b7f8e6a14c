// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A fixed-size top-level window that owns its controls.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/announcer.h"
#include "toolkit/control.h"

namespace tk {

class LatchButton;
class NativeWindow;

// A key pressed with Ctrl, and with Shift when `shift` is set: a letter or
// a digit, or a named key.
struct KeyChord {
    enum class Named { None, PageUp, PageDown };
    // 'A' ... 'Z' (the Latin letter of the key, on whatever keyboard layout
    // is active) or '0' ... '9' (the main row or the keypad); 0 for a named key
    char letter = 0;
    bool shift = false;
    Named named = Named::None;
    friend bool operator==(const KeyChord &, const KeyChord &) = default;
};

class Window {
public:
    Window();
    Window(const Window &) = delete;
    Window &operator=(const Window &) = delete;
    virtual ~Window();

    const std::string &Caption() const { return caption_; }
    void SetCaption(std::string caption);
    void SetClientSize(int width, int height);
    int ClientWidth() const;
    int ClientHeight() const;

    // Builds a control of kind C from its design and keeps it.
    template <class C>
    C *Add(std::string name, const Bounds &bounds, const Design &design)
    {
        auto control = std::make_unique<C>(*this, std::move(name), bounds, design);
        C *raw = control.get();
        Keep(std::move(control));
        return raw;
    }

    // Ends the design: binds spinners to their fields, stacks the windowed
    // controls over the drawn ones and sets the tab order to the design's.
    void FinishDesign();
    // The order in which Tab moves the keyboard focus, past the controls
    // that cannot take it now (toolkit/rules/tab_order.h).
    void SetTabOrder(const std::vector<Control *> &order);

    Control *FindControl(const std::string &name) const;
    const std::vector<std::unique_ptr<Control>> &Controls() const { return controls_; }

    // The latching buttons of one exclusive group, in design order.
    std::vector<LatchButton *> Group(int group) const;

    // Runs `action` when the chord is pressed anywhere in the window. With
    // `leaveSelection`, a chord pressed while the focused control has text
    // selected is left to that control, as Ctrl+C copies a selection.
    void AddShortcut(KeyChord chord, bool leaveSelection, std::function<void()> action);

    std::function<void(Window *)> OnCreate;
    std::function<void(Window *)> OnClose;

    void Created();
    void ShowWindow();
    void Close();

    // The platform's side of the window, parent of every control's.
    NativeWindow &Native() const { return *native_; }
    // What a screen reader is told of the changes an input made.
    Announcer &Announcements() { return announcer_; }
    // Reported by the native window when it is being closed.
    void NativeClosing();
    // Reported by the native window for a letter, a digit, Page Up or Page
    // Down pressed with Ctrl (not Alt) anywhere in it; true when a shortcut
    // took the key, which then does nothing else.
    bool NativeShortcut(KeyChord chord, bool textSelected);

private:
    void Keep(std::unique_ptr<Control> control);

    std::unique_ptr<NativeWindow> native_;
    struct Shortcut {
        KeyChord chord;
        bool leaveSelection;
        std::function<void()> action;
    };

    std::string caption_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<Shortcut> shortcuts_;
    Announcer announcer_{*this};
};

}  // namespace tk
