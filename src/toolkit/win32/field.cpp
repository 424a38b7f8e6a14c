// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <windows.h>

#include <oleacc.h>

#include "toolkit/field.h"
#include "toolkit/win32/win32_native.h"
#include "toolkit/window.h"

namespace tk {

namespace win32 {

namespace {

// A single-line text box; a read-only one takes the focus but no edits.
class Win32Field : public ChildNative<NativeField> {
public:
    Win32Field(Field &owner, const Design &design)
        : ChildNative(*FormWindow::Of(owner.Owner())),
          owner_(&owner),
          buttonFace_(design.buttonFace),
          readOnly_(design.readOnly)
    {
        Create(L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP | (design.readOnly ? ES_READONLY : 0), WS_EX_CLIENTEDGE);
        SendMessageW(Hwnd(), EM_SETLIMITTEXT, 0, 0);
    }

    std::string Text() const override { return Utf8(Hwnd() ? WindowText(Hwnd()) : text_); }

    void SetText(const std::string &text) override
    {
        text_ = Wide(text);
        if (!Hwnd())
            return;
        // The text it holds already, with no undo step that a new text would
        // drop, is not set again, which would redraw the box for nothing.
        const bool changed = WindowText(Hwnd()) != text_;
        if (changed || SendMessageW(Hwnd(), EM_CANUNDO, 0, 0))
            SetWindowTextW(Hwnd(), text_.c_str());
        // Show the start of the new text.
        SendMessageW(Hwnd(), EM_SETSEL, 0, 0);
        SendMessageW(Hwnd(), EM_SCROLLCARET, 0, 0);
        // A screen reader is told of the new value, as of one typed.
        if (changed)
            NotifyValueChange(Hwnd());
    }

    void Detach() override { owner_ = nullptr; }

    HWND FocusTarget() const override { return Hwnd(); }

    long AccessibleState(HWND window, long state) const override
    {
        state = Child::AccessibleState(window, state);
        return readOnly_ ? state | STATE_SYSTEM_READONLY : state;
    }
    bool AccessibleValue(HWND, std::wstring &value) const override
    {
        value = Hwnd() ? WindowText(Hwnd()) : text_;
        return true;
    }

    HBRUSH CtlColor(HDC dc, HWND) override
    {
        const int face = buttonFace_ ? COLOR_BTNFACE : COLOR_WINDOW;
        SetTextColor(dc, TextColor());
        SetBkColor(dc, GetSysColor(face));
        return GetSysColorBrush(face);
    }

protected:
    void ApplyFont() override
    {
        Child::ApplyFont();
        if (Hwnd()) {
            const int margin = Scaled(1, Dpi());
            SendMessageW(Hwnd(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(margin, margin));
        }
    }

    bool Message(HWND, UINT message, WPARAM wParam, LPARAM, LRESULT &result) override
    {
        result = 0;
        switch (message) {
        case WM_KEYDOWN: {
            // Up and down go to the field's owner (they work its spinner) and
            // do nothing else: the edit control would move the cursor with
            // them, and the next key typed would land elsewhere. Home and End
            // without a modifier go to the owner first (they click its range
            // buttons); with one they select, as in any text box.
            if (wParam == VK_UP || wParam == VK_DOWN) {
                if (owner_)
                    owner_->NativeKey(wParam == VK_UP ? FieldKey::Up : FieldKey::Down);
                return true;
            }
            if (!owner_)
                return false;
            const bool modified = GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_MENU) < 0;
            switch (wParam) {
            case VK_HOME: return !modified && owner_->NativeKey(FieldKey::Home);
            case VK_END: return !modified && owner_->NativeKey(FieldKey::End);
            default: return false;
            }
        }
        // Keys that a single-line box would only beep at.
        case WM_CHAR: return wParam == L'\r' || wParam == L'\n' || wParam == L'\t' || wParam == 0x1B;
        case WM_PASTE: return !readOnly_ && PasteWhole(Hwnd());
        default: return false;
        }
    }

    void WindowGone(HWND window) override { text_ = WindowText(window); }

    // A field the user cannot edit takes no text from outside either; one
    // that can takes it as a paste over the whole text (nothing reports the
    // edits of a field).
    HRESULT SetValueFromOutside(HWND, const std::wstring &value) override
    {
        if (readOnly_ || !Hwnd())
            return E_ACCESSDENIED;
        SendMessageW(Hwnd(), EM_SETSEL, 0, -1);
        SendMessageW(Hwnd(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(value.c_str()));
        return S_OK;
    }

private:
    Field *owner_;
    bool buttonFace_;
    bool readOnly_;
    std::wstring text_;
};

}  // namespace

}  // namespace win32

std::unique_ptr<NativeField> MakeNativeField(Field &owner, const Design &design)
{
    return std::make_unique<win32::Win32Field>(owner, design);
}

}  // namespace tk
