// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What a platform provides for each control: the thing on screen. The
// toolkit's own classes keep every piece of state a handler reads (caption,
// latch, tick, position, items, visible, enabled) and every event rule; a
// native control only shows that state and reports raw input back to the
// control that owns it, through that control's Native... members.
//
// Each platform backend (toolkit/qt, toolkit/win32) implements these
// interfaces and the Make... functions at the end. Nothing here names a
// platform type: Handle() hands the platform's own object to the code that
// must reach it (the script driver, tests), as an opaque pointer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "toolkit/control.h"

namespace tk {

class ButtonBase;
class CheckBox;
class DropDownList;
class Field;
class Label;
class Spinner;
class Window;

class NativeControl {
public:
    NativeControl() = default;
    NativeControl(const NativeControl &) = delete;
    NativeControl &operator=(const NativeControl &) = delete;
    virtual ~NativeControl() = default;

    // Pixels of the window's client area, at 96 dpi.
    virtual Bounds Geometry() const = 0;
    virtual void SetGeometry(const Bounds &bounds) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    // Face, height, weight and colour; called at creation and on every
    // change of the colour.
    virtual void SetFont(const FontSpec &font) = 0;
    // The name a screen reader speaks for the control; called again whenever
    // the name changes (a range button's name carries its caption).
    virtual void SetAccessibleName(const std::string &name) = 0;
    // The keys that work the control, as a screen reader announces them
    // ("Ctrl+1"); empty for none. Only announced: the window handles the keys.
    virtual void SetAccessibleShortcut(const std::string &keys) = 0;
    // The tip shown while the pointer rests on the control; empty for none.
    virtual void SetToolTip(const std::string &tip) = 0;
    // Puts the control above the others where they overlap.
    virtual void BringToFront() = 0;
    // From now on nothing is reported to the owning control.
    virtual void Detach() = 0;
    // The platform's object: a QWidget * or an HWND.
    virtual void *Handle() const = 0;
};

// Static text, aligned as its design says (Design::align, fixed, vcentre).
class NativeLabel : public NativeControl {
public:
    virtual void SetCaption(const std::string &caption) = 0;
    // The size the caption takes in the label's font, one line a line feed.
    virtual TextSize MeasureCaption() const = 0;
};

// Accessibility. A screen reader's action on a control is the same input as
// a person's, and returns at once: the native reports it through the owner's
// NativeAccessible... member, which leaves the work to the event loop, where
// it runs through the path of the click, space bar or edit it stands for.
// The native never changes the state itself in answer to the action.

// A push button drawn by the window, latching or flat. Reports to its
// ButtonBase: NativeMouseDown(mouse) when any button is pressed on it, before
// anything else; NativeClick() when a left press is released over it;
// NativeAccessibleClick() for a screen reader's press (or toggle) action. It
// never takes the keyboard focus. A latching button is a toggle button to a
// screen reader, pressed while it is shown down.
class NativeButton : public NativeControl {
public:
    virtual void SetCaption(const std::string &caption) = 0;
    // Draws the button latched (sunken) or released, and tells a screen
    // reader of the change; reports nothing.
    virtual void ShowDown(bool down) = 0;
};

// Reports to its CheckBox: NativeToggled(checked) whenever the user changes
// the tick (a left click anywhere in the box, or the space bar); then, for a
// mouse press, NativeMouseUp(mouse) when that button is released, wherever
// the pointer is; for the space bar, NativeKeyToggle() after NativeToggled.
// A screen reader's toggle action is reported as NativeAccessibleToggle()
// alone: the box shows the new tick only when ShowChecked tells it to.
class NativeCheckBox : public NativeControl {
public:
    virtual void SetCaption(const std::string &caption) = 0;
    // Shows the tick; reports nothing.
    virtual void ShowChecked(bool checked) = 0;
};

// A single-line text box. The up, down, Home and End keys pressed without
// a modifier are offered to the owning Field first (NativeKey); when it takes
// one it does nothing else.
class NativeField : public NativeControl {
public:
    virtual std::string Text() const = 0;
    // Shows the start of the new text; reports nothing.
    virtual void SetText(const std::string &text) = 0;
};

// Two arrows. Reports NativeArrow(direction) to its Spinner for each click
// on an arrow (and each auto-repeat while one is held), and
// NativeAccessibleStep(direction) for a screen reader's press of an arrow or
// a value it sets (one step towards the value for each unit). To a screen
// reader it is a spin box whose value is the spinner's Position() between
// Min() and Max(), read from the owner whenever asked; each arrow is a
// button of its own, named by SetArrowNames.
class NativeSpinner : public NativeControl {
public:
    // The names a screen reader speaks for the next (right or up) and the
    // previous (left or down) arrow.
    virtual void SetArrowNames(const std::string &next, const std::string &prev) = 0;
    // The position moved; a screen reader is told of the new value.
    virtual void ShowPosition(int position) = 0;
};

// An editable drop-down list: a text box, an arrow and a popup of the items.
// What the list does is its DropDownList's and the rules' (rules/list_*.h,
// rules/popup_place.h); the native reads and writes its box and reports:
// - NativePicked(index) when the user picks an item from the popup (a click
//   on it, or the Pick of a key's meaning);
// - for each key that reaches the box, first MeaningOfKey (its popup open or
//   not): a Step is NativeStep(by), a Move moves the popup's current item to
//   SteppedItem, Open, Close and Pick act on the popup; only a key that means
//   None goes to the box, between NativeKeyStarts() and NativeKeyEnds(typed,
//   cursorAtEnd), which completes a typed character and reports the edit;
// - NativeTextChanged(text) at every change notice of the box;
// - NativeWheel(delta, focused) for the wheel over the closed list.
// The popup opens where PlacePopup puts it, with CurrentIndex() as its
// current item, and follows the text while it is open.
// To a screen reader it is an editable combo box: expandable, with an action
// that opens the popup (native only, nothing is reported), its items
// readable; a text set from outside (replacing, inserting or deleting text)
// is reported as NativeAccessibleSetText(whole new text) and the shown text
// is left alone until the owner sets it.
// Positions in the text count UTF-16 units, as Qt, Windows and the browser
// count them.
class NativeList : public NativeControl {
public:
    virtual std::string Text() const = 0;
    // Reports nothing; the cursor goes to the end, nothing selected.
    virtual void SetText(const std::string &text) = 0;
    // A typed text completed: TEXT shown, everything from SELECTED_FROM on
    // selected, so that the next key replaces it. Reports nothing.
    virtual void ShowCompletion(const std::string &text, int selectedFrom) = 0;
    virtual void SetItems(const std::vector<std::string> &items) = 0;
    // After a choice: the whole text is selected in a list that has the
    // keyboard focus; a list without it shows no selection.
    virtual void SelectAllIfFocused() = 0;
};

// A lowered, etched line along one edge of its box; takes no input.
class NativeBevel : public NativeControl {};

// A top-level window with a fixed client size, minimise and close. Reports
// NativeClosing() to its Window when it is being closed, by the user or by
// Close().
class NativeWindow {
public:
    NativeWindow() = default;
    NativeWindow(const NativeWindow &) = delete;
    NativeWindow &operator=(const NativeWindow &) = delete;
    virtual ~NativeWindow() = default;

    virtual void SetCaption(const std::string &caption) = 0;
    virtual void SetClientSize(int width, int height) = 0;
    virtual int ClientWidth() const = 0;
    virtual int ClientHeight() const = 0;
    // The order in which Tab moves the keyboard focus.
    virtual void SetTabOrder(const std::vector<NativeControl *> &order) = 0;
    // Shows the window centred on the desktop's work area.
    virtual void Show() = 0;
    virtual void Close() = 0;
    virtual void *Handle() const = 0;
};

// Made by the backend; the parent window is owner.Owner().Native().
std::unique_ptr<NativeWindow> MakeNativeWindow(Window &owner);
std::unique_ptr<NativeLabel> MakeNativeLabel(Label &owner, const Design &design);
std::unique_ptr<NativeButton> MakeNativeButton(ButtonBase &owner, const Design &design, bool latching);
std::unique_ptr<NativeCheckBox> MakeNativeCheckBox(CheckBox &owner, const Design &design);
std::unique_ptr<NativeField> MakeNativeField(Field &owner, const Design &design);
std::unique_ptr<NativeSpinner> MakeNativeSpinner(Spinner &owner, const Bounds &bounds, const Design &design);
std::unique_ptr<NativeList> MakeNativeList(DropDownList &owner, const Design &design);
std::unique_ptr<NativeBevel> MakeNativeBevel(Control &owner, const Design &design);

// Tells a screen reader MESSAGE about WINDOW without moving the keyboard
// focus, as the platform's screen readers hear a status message.
void Announce(Window &window, const std::string &message);

}  // namespace tk
