// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What every Win32 native control shares: a child window of the form, placed
// in 96-dpi design units and shown at the form's real dpi, with the design's
// font and colour, a name for screen readers, and a window procedure that no
// exception leaves.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "toolkit/native.h"
#include "toolkit/win32/clipboard.h"
#include "toolkit/win32/dpi.h"
#include "toolkit/win32/painting.h"
#include "toolkit/win32/win32_bridge.h"
#include "toolkit/window.h"

namespace tk::win32 {

// Shows an exception that reached a window procedure in the application's
// exception box; call it only inside a catch block.
void ShowEscaped();

// Runs F, the body of a window procedure, so that nothing it throws gets out.
template <class F>
LRESULT Guarded(F &&body, LRESULT failed = 0)
{
    try {
        return body();
    } catch (...) {
        ShowEscaped();
        return failed;
    }
}

// Registers a window class of this backend once; its procedure is
// DefWindowProcW and every window of it is subclassed by its native.
const wchar_t *ClassName(const wchar_t *name);

// Puts WINDOW into the keyboard focus the way Tab does: a text box has its
// whole text selected.
void FocusAsByTab(HWND window);

class FormWindow;
class Child;

// The native that owns WINDOW (one of its windows), or nullptr.
Child *ChildFromWindow(HWND window);
// What WINDOW did with MESSAGE before its native subclassed it.
LRESULT CallPrevious(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The part of a native control that the form works with.
class Child {
public:
    Child(const Child &) = delete;
    Child &operator=(const Child &) = delete;
    virtual ~Child();

    HWND Hwnd() const { return hwnd_; }
    FormWindow &Form() const { return form_; }
    int Dpi() const;

    // The window that takes the keyboard focus, or nullptr for a control
    // that never does.
    virtual HWND FocusTarget() const { return nullptr; }
    bool CanTakeFocus() const;
    // True when WINDOW is this control's window or one inside it.
    bool Holds(HWND window) const;

    // Sent by the form for this control's window (WM_DRAWITEM,
    // WM_CTLCOLOR...); false or nullptr when the control leaves it to the
    // system.
    virtual bool Draw(const DRAWITEMSTRUCT &) { return false; }
    virtual HBRUSH CtlColor(HDC, HWND) { return nullptr; }
    // Draws what the control shows on the form's own surface (a bevel's line)
    // into a DC in form coordinates.
    virtual void PaintOnForm(HDC) const {}

    // The form's dpi changed: place the windows and set the fonts again.
    virtual void Relayout();

    // What a screen reader reads of WINDOW (one of this control's windows)
    // and does with it, through the accessible object that the control
    // answers WM_GETOBJECT with (accessible.cpp). An empty text leaves the
    // answer to the system's proxy of the window.
    //
    // The windows answered for: the main one and FocusTarget().
    virtual bool AnswersAccessibly(HWND window) const;
    // The MSAA role announced for WINDOW.
    virtual long AccessibleRole(HWND) const { return 0x2A; /* ROLE_SYSTEM_TEXT */ }
    // The name given by the toolkit, else the window's text.
    virtual std::wstring AccessibleName(HWND window) const;
    // STATE is what the system's proxy says (visible, enabled, focus); the
    // control adds its own (pressed, checked, expanded) and takes away what
    // does not hold (focusable, for a control that never takes the focus).
    virtual long AccessibleState(HWND window, long state) const;
    // The value read; false leaves it to the system's proxy.
    virtual bool AccessibleValue(HWND, std::wstring &) const { return false; }
    // The name of the default action; empty when there is none.
    virtual std::wstring DefaultActionName(HWND) const { return {}; }
    // The key a person presses for the control; empty for none.
    virtual std::wstring AccessibleShortcut(HWND) const { return shortcut_; }
    // The tip shown under the pointer, read as the control's help.
    const std::wstring &AccessibleHelp() const { return tip_; }

    // Items inside the control (a list's): their number, or -1 when the
    // control has none of its own; the name of one (from 0); the current one
    // or -1; its screen rectangle while shown.
    virtual int AccessibleItemCount(HWND) const { return -1; }
    virtual std::wstring AccessibleItem(HWND, int) const { return {}; }
    virtual int AccessibleCurrentItem(HWND) const { return -1; }
    virtual bool AccessibleItemShown(HWND, int, RECT &) const { return false; }

    // What a screen reader asks the control to do: its default action, a
    // value set, an item chosen. Each goes to the toolkit as the person's
    // input it stands for (NativeAccessible...), which runs it from the
    // event loop, so the caller gets its answer at once, even when a handler
    // then shows a box. S_OK when taken; a failure when the control takes no
    // such action or cannot now (hidden, disabled, under a box).
    virtual HRESULT DoDefaultAction(HWND) { return DISP_E_MEMBERNOTFOUND; }
    virtual HRESULT SetValueFromOutside(HWND, const std::wstring &) { return E_ACCESSDENIED; }
    virtual HRESULT PickFromOutside(HWND, int) { return E_INVALIDARG; }
    // A control that a person could act on now: shown, enabled, on a form
    // that no modal box holds.
    bool Actionable() const;
    // The form is going away or losing the user's attention.
    virtual void CancelMode() {}

    bool ShownState() const { return visible_; }

protected:
    explicit Child(FormWindow &form);

    // Makes the control's own window, subclassed, above the earlier ones.
    HWND Create(const wchar_t *className, const std::wstring &text, DWORD style, DWORD exStyle = 0);
    // Subclasses another window of this control (an inner edit, an arrow).
    void Adopt(HWND window);

    // A message to one of the control's windows; true when handled.
    virtual bool Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT &result);
    // Tells screen readers that WINDOW's state (latch, tick, open) or value
    // changed.
    static void NotifyStateChange(HWND window);
    static void NotifyValueChange(HWND window);
    // The window is being destroyed (with the form, or by this control).
    virtual void WindowGone(HWND) {}

    // Paints the form's surface under WINDOW's client area into DC, whose
    // origin is that client area's.
    void PaintFormSurface(HDC dc, HWND window) const;

    // The real rectangle of the control in form client pixels.
    virtual RECT PlacedRect() const;
    void Place();
    virtual void ApplyFont();
    virtual void ApplyVisible(bool visible);
    virtual void ApplyEnabled(bool enabled);
    void ApplyAccessibleName(const std::wstring &name);
    void ApplyToolTip(const std::wstring &tip);
    // Puts the control's window above its siblings where they overlap.
    void StackOnTop();
    // Has WINDOW (one of this control's) painted again, if it is shown.
    static void Invalidate(HWND window, BOOL erase);
    // Windows named to screen readers: the main one and FocusTarget().
    std::vector<HWND> NamedWindows() const;

    HFONT Font() const { return FontFor(font_, Dpi()); }
    COLORREF TextColor() const { return ColorRefOf(font_.color); }

    Bounds bounds_{};
    FontSpec font_{};
    bool visible_ = true;
    bool enabled_ = true;
    std::wstring accessibleName_;
    std::wstring shortcut_;
    std::wstring tip_;

private:
    friend LRESULT CALLBACK ChildProc(HWND, UINT, WPARAM, LPARAM);

    FormWindow &form_;
    HWND hwnd_ = nullptr;
    // Where the window was last put, so that a move to the same place is skipped.
    RECT placed_{};
};

// A native control of interface I over a Child.
template <class I>
class ChildNative : public I, public Child {
public:
    explicit ChildNative(FormWindow &form) : Child(form) {}

    Bounds Geometry() const override { return bounds_; }
    void SetGeometry(const Bounds &bounds) override
    {
        bounds_ = bounds;
        Place();
    }
    void SetVisible(bool visible) override { ApplyVisible(visible); }
    void SetEnabled(bool enabled) override { ApplyEnabled(enabled); }
    void SetFont(const FontSpec &font) override
    {
        font_ = font;
        ApplyFont();
    }
    void SetAccessibleName(const std::string &name) override { ApplyAccessibleName(Wide(name)); }
    void SetAccessibleShortcut(const std::string &keys) override { shortcut_ = Wide(keys); }
    void SetToolTip(const std::string &tip) override { ApplyToolTip(Wide(tip)); }
    void BringToFront() override { StackOnTop(); }
    void *Handle() const override { return Hwnd(); }
};

// The top-level window of a tk::Window.
class FormWindow : public NativeWindow {
public:
    explicit FormWindow(Window &owner);
    ~FormWindow() override;

    static FormWindow *Of(const Window &window);
    // The form whose window is WINDOW or holds it, or nullptr.
    static FormWindow *Holding(HWND window);

    void SetCaption(const std::string &caption) override;
    void SetClientSize(int width, int height) override;
    int ClientWidth() const override { return width_; }
    int ClientHeight() const override { return height_; }
    void SetTabOrder(const std::vector<NativeControl *> &order) override;
    void Show() override;
    void Close() override;
    void *Handle() const override { return hwnd_; }

    HWND Hwnd() const { return hwnd_; }
    int Dpi() const { return dpi_; }

    void Register(Child *child);
    void Unregister(Child *child);

    // The form's surface under a control: the face colour and the bevels.
    // HDC's origin is the form's client origin; AREA is in form pixels.
    void PaintSurface(HDC hdc, const RECT &area) const;

    // Tab or Shift+Tab pressed in this form.
    void TabFocus(bool forward);
    // A key pressed with Ctrl (and without Alt) in this form; true when a
    // shortcut took it.
    bool Shortcut(const KeyChord &chord);

    // Shows TIP while the pointer rests on any of WINDOWS (and the windows
    // inside them); an empty tip shows none.
    void SetToolTip(const std::vector<HWND> &windows, const std::wstring &tip);
    // CHILD is being hidden or disabled: the focus, if it is inside,
    // moves on to the next control in tab order.
    void FocusLeaving(const Child *child);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);
    Child *ChildOf(HWND window) const;
    SIZE WindowSizeAt(int dpi) const;
    void DpiChanged(int dpi, const RECT &suggested);
    void FocusFirst();
    // Which controls of the tab order can take the focus now.
    std::vector<bool> FocusableNow() const;
    // The position in the tab order of the control holding WINDOW, or -1.
    int TabPositionOf(HWND window) const;
    // Focuses the control at POSITION of the tab order as Tab does; false
    // for no position.
    bool FocusAt(int position);
    void CancelModes();
    void ApplyIcons();

    Window &owner_;
    HWND hwnd_ = nullptr;
    int dpi_ = kDesignDpi;
    int width_ = 0, height_ = 0;
    bool shown_ = false;
    HWND lastFocus_ = nullptr;
    HWND toolTips_ = nullptr;
    std::vector<Child *> children_;
    std::vector<Child *> tabOrder_;
};

// The application's icon at SIZE pixels square, from the images the
// application gave; nullptr when it gave none.
HICON ApplicationIcon(int size);

// The event loop's handling of keys that belong to the form rather than to
// a control (Tab, the Ctrl shortcuts); true when MSG was taken.
bool TranslateFormKey(const MSG &msg);

// The accessible object of WINDOW, one of CHILD's: what CHILD says of it,
// the rest from the system's proxy.
LRESULT AnswerAccessibleObject(HWND window, WPARAM wParam);
// The accessible object of a form's whole window.
LRESULT AnswerFormObject(HWND window, WPARAM wParam);

}  // namespace tk::win32
