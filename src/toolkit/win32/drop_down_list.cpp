// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <windows.h>
#include <windowsx.h>

#include <oleacc.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <algorithm>

#include "toolkit/drop_down_list.h"
#include "toolkit/rules/list_keys.h"
#include "toolkit/rules/popup_place.h"
#include "toolkit/rules/unicode_text.h"
#include "toolkit/win32/win32_native.h"
#include "toolkit/window.h"

// The list is built from an edit box, an arrow drawn beside it and a popup
// list box of our own. The system's drop-down combo box does not keep the
// toolkit's rules: at its change notice its edit still holds the old text,
// it has no completion, its Down key steps its own way, and it picks an
// item by itself when the text matches one.

namespace tk {

namespace win32 {

namespace {

// The rows of the popup, at 96 dpi.
constexpr int kItemHeight = 13;

class Win32List;

// The list whose popup is open; one at a time.
Win32List *openList = nullptr;
HHOOK mouseHook = nullptr;

LRESULT CALLBACK WatchClicks(int code, WPARAM wParam, LPARAM lParam);

class Win32List : public ChildNative<NativeList> {
public:
    Win32List(DropDownList &owner, const Design &design)
        : ChildNative(*FormWindow::Of(owner.Owner())), owner_(&owner), rows_(design.dropDownCount)
    {
        Create(ClassName(L"StrahomirList"), L"", WS_CLIPCHILDREN, WS_EX_CLIENTEDGE);
        edit_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | WS_TABSTOP, 0, 0, 1, 1,
                                Hwnd(), nullptr, GetModuleHandleW(nullptr), nullptr);
        if (!edit_)
            throw std::runtime_error("Cannot create a list's window");
        Adopt(edit_);
        SendMessageW(edit_, EM_SETLIMITTEXT, 0, 0);
        LayoutParts();
    }

    ~Win32List() override
    {
        ClosePopup();
        if (popup_)
            DestroyWindow(popup_);
    }

    std::string Text() const override { return Utf8(edit_ ? WindowText(edit_) : text_); }

    void ShowCompletion(const std::string &text, int selectedFrom) override
    {
        if (!edit_)
            return;
        text_ = Wide(text);
        if (WindowText(edit_) != text_)
            SetWindowTextW(edit_, text_.c_str());
        SendMessageW(edit_, EM_SETSEL, static_cast<WPARAM>(selectedFrom), static_cast<LPARAM>(text_.size()));
    }

    void SetText(const std::string &text) override
    {
        text_ = Wide(text);
        if (!edit_)
            return;
        // The text it holds already, with no undo step that a new text would
        // drop, is not set again, which would redraw the box and announce a
        // change for nothing.
        if (WindowText(edit_) != text_ || SendMessageW(edit_, EM_CANUNDO, 0, 0))
            SetWindowTextW(edit_, text_.c_str());
        // The cursor goes to the end, focused or not (NativeList::SetText).
        const auto at = static_cast<WPARAM>(text_.size());
        SendMessageW(edit_, EM_SETSEL, at, static_cast<LPARAM>(at));
        SendMessageW(edit_, EM_SCROLLCARET, 0, 0);
    }

    void SetItems(const std::vector<std::string> &items) override
    {
        ClosePopup();
        items_.clear();
        for (const std::string &item : items)
            items_.push_back(Wide(item));
        itemsChanged_ = true;
    }

    void SelectAllIfFocused() override
    {
        if (edit_ && GetFocus() == edit_)
            SendMessageW(edit_, EM_SETSEL, 0, -1);
    }

    void Detach() override
    {
        owner_ = nullptr;
        ClosePopup();
    }

    HWND FocusTarget() const override { return edit_; }

    // To a screen reader the list is a combo box with its items, expanded
    // while the popup is open; its text box is the editable text inside.
    long AccessibleRole(HWND window) const override
    {
        return window == Hwnd() ? ROLE_SYSTEM_COMBOBOX : ROLE_SYSTEM_TEXT;
    }
    long AccessibleState(HWND window, long state) const override
    {
        state = Child::AccessibleState(window, state);
        if (window == Hwnd())
            state |= STATE_SYSTEM_HASPOPUP | (open_ ? STATE_SYSTEM_EXPANDED : STATE_SYSTEM_COLLAPSED);
        return state;
    }
    bool AccessibleValue(HWND, std::wstring &value) const override
    {
        value = edit_ ? WindowText(edit_) : text_;
        return true;
    }
    std::wstring DefaultActionName(HWND window) const override
    {
        if (window != Hwnd())
            return {};
        return open_ ? L"Закрити" : L"Відкрити";
    }
    int AccessibleItemCount(HWND window) const override
    {
        return window == Hwnd() ? static_cast<int>(items_.size()) : -1;
    }
    std::wstring AccessibleItem(HWND, int index) const override
    {
        return index >= 0 && index < static_cast<int>(items_.size()) ? items_[static_cast<std::size_t>(index)]
                                                                     : std::wstring();
    }
    int AccessibleCurrentItem(HWND) const override { return CurrentItem(); }
    bool AccessibleItemShown(HWND, int index, RECT &rect) const override
    {
        if (!open_ || index < 0 || index >= static_cast<int>(items_.size()))
            return false;
        RECT client, item{};
        GetClientRect(popup_, &client);
        if (SendMessageW(popup_, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)) ==
                LB_ERR ||
            !IntersectRect(&rect, &item, &client))
            return false;
        MapWindowPoints(popup_, nullptr, reinterpret_cast<POINT *>(&rect), 2);
        return true;
    }

    void CancelMode() override { ClosePopup(); }

    HWND Edit() const { return edit_; }
    HWND OpenPopup() const { return open_ ? popup_ : nullptr; }

    RECT ArrowScreenRect() const
    {
        RECT r = ArrowRect();
        if (Hwnd())
            MapWindowPoints(Hwnd(), nullptr, reinterpret_cast<POINT *>(&r), 2);
        return r;
    }

    RECT ItemScreenRect(int index) const
    {
        RECT r{};
        if (!open_ || index < 0 || index >= static_cast<int>(items_.size()))
            return r;
        RECT client;
        GetClientRect(popup_, &client);
        const int height = std::max(1, static_cast<int>(SendMessageW(popup_, LB_GETITEMHEIGHT, 0, 0)));
        const int shown = std::max(1, static_cast<int>(client.bottom / height));
        const int top = static_cast<int>(SendMessageW(popup_, LB_GETTOPINDEX, 0, 0));
        if (index < top)
            SendMessageW(popup_, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
        else if (index >= top + shown)
            SendMessageW(popup_, LB_SETTOPINDEX, static_cast<WPARAM>(index - shown + 1), 0);
        SendMessageW(popup_, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        MapWindowPoints(popup_, nullptr, reinterpret_cast<POINT *>(&r), 2);
        return r;
    }

    // A press outside the popup while it is open: the popup closes. True when
    // the press must go no further: one on the list's own arrow, which would
    // open it again.
    bool PressOutside(HWND target, POINT at)
    {
        if (target == popup_)
            return false;
        const RECT arrow = ArrowScreenRect();
        const bool onArrow = target == Hwnd() && PtInRect(&arrow, at);
        ClosePopup();
        return onArrow;
    }

    HBRUSH CtlColor(HDC dc, HWND window) override
    {
        if (window != popup_)
            return nullptr;
        SetTextColor(dc, TextColor());
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return GetSysColorBrush(COLOR_WINDOW);
    }

protected:
    void ApplyFont() override
    {
        if (edit_) {
            SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
            SendMessageW(edit_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
        }
        if (popup_)
            FitPopupFont();
        LayoutParts();
        if (Hwnd())
            Invalidate(Hwnd(), TRUE);
    }

    void ApplyEnabled(bool enabled) override
    {
        Child::ApplyEnabled(enabled);
        if (edit_)
            EnableWindow(edit_, enabled);
        if (Hwnd())
            RedrawWindow(Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
    }

    bool Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT &result) override
    {
        result = 0;
        if (window == edit_)
            return EditMessage(message, wParam, lParam, result);
        if (window == popup_)
            return PopupMessage(message, wParam, lParam, result);
        if (window == Hwnd())
            return FrameMessage(message, wParam, lParam, result);
        return false;
    }

    // A screen reader opens or closes the popup as the arrow does, the
    // keyboard going to the text box first; nothing is reported.
    HRESULT DoDefaultAction(HWND window) override
    {
        if (window != Hwnd())
            return DISP_E_MEMBERNOTFOUND;
        if (edit_ && GetFocus() != edit_)
            SetFocus(edit_);
        TogglePopup();
        return S_OK;
    }

    // A text set from outside, or an item chosen, is an edit by the user of
    // the whole text; the toolkit shows it and reports the change from the
    // event loop.
    HRESULT SetValueFromOutside(HWND, const std::wstring &value) override
    {
        if (!owner_)
            return E_FAIL;
        owner_->NativeAccessibleSetText(Utf8(value));
        return S_OK;
    }

    HRESULT PickFromOutside(HWND window, int index) override
    {
        if (index < 0 || index >= static_cast<int>(items_.size()))
            return E_INVALIDARG;
        ClosePopup();
        return SetValueFromOutside(window, items_[static_cast<std::size_t>(index)]);
    }

    void WindowGone(HWND window) override
    {
        if (window == edit_) {
            text_ = WindowText(window);
            edit_ = nullptr;
        } else if (window == popup_) {
            ClosePopup();
            popup_ = nullptr;
        }
    }

private:
    bool FrameMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT &result);
    bool EditMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT &result);
    bool PopupMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT &result);

    RECT ArrowRect() const
    {
        RECT client{};
        if (Hwnd())
            GetClientRect(Hwnd(), &client);
        client.left = std::max(client.left, client.right - SystemMetricFor(SM_CXVSCROLL, Dpi()));
        return client;
    }

    void LayoutParts()
    {
        if (!Hwnd() || !edit_)
            return;
        RECT client;
        GetClientRect(Hwnd(), &client);
        HDC dc = GetDC(edit_);
        const HGDIOBJ oldFont = SelectObject(dc, Font());
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, oldFont);
        ReleaseDC(edit_, dc);
        const int left = Scaled(2, Dpi());
        const int right = ArrowRect().left - 1;
        const int height = std::min(static_cast<int>(client.bottom), static_cast<int>(metrics.tmHeight));
        const int top = (client.bottom - height) / 2;
        SetWindowPos(edit_, nullptr, left, top, std::max(1, right - left), height, SWP_NOZORDER | SWP_NOACTIVATE);
    }

    int CurrentItem() const { return owner_ ? owner_->CurrentIndex() : -1; }

    // The edit's text as the rules read it, and its selection.
    std::u16string Units() const
    {
        const std::wstring text = WindowText(edit_);
        return std::u16string(text.begin(), text.end());
    }
    TextRange Selection() const
    {
        DWORD start = 0, end = 0;
        SendMessageW(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {static_cast<int>(start), static_cast<int>(end)};
    }
    void Select(TextRange range) { SendMessageW(edit_, EM_SETSEL, range.start, range.end); }

    // The edit takes and deletes the halves of a character outside the BMP
    // one by one: before it acts, its selection is made whole characters.
    void SelectWhole(TextRange (*range)(std::u16string_view, TextRange))
    {
        const TextRange now = Selection();
        const TextRange whole = range(Units(), now);
        if (whole != now && (whole.end - whole.start > 1 || now.start != now.end))
            Select(whole);
    }

    bool CursorAtEnd() const
    {
        const TextRange now = Selection();
        return now.start == now.end && now.end == GetWindowTextLengthW(edit_);
    }

    void MakePopup()
    {
        if (popup_)
            return;
        popup_ = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"LISTBOX", L"",
                                 WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 0, 0, 1, 1, Form().Hwnd(),
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
        if (!popup_)
            return;
        Adopt(popup_);
        FitPopupFont();
        itemsChanged_ = true;
    }

    void FitPopupFont()
    {
        SendMessageW(popup_, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
        SendMessageW(popup_, LB_SETITEMHEIGHT, 0, Scaled(kItemHeight, Dpi()));
    }

    void TogglePopup()
    {
        if (open_)
            ClosePopup();
        else
            DropDown();
    }

    bool ActOnKey(WPARAM key, bool alt);
    void TextChanged();
    void DropDown();
    void ClosePopup();
    void MoveCurrent(int by);
    void Pick(int index);
    int ItemAt(LPARAM lParam) const;
    void PaintFrame(HDC dc);
    bool PaintThemedBorder();
    bool WheelSteps(WPARAM wParam, LPARAM lParam);

    DropDownList *owner_;
    int rows_;
    int rowsShown_ = 0;  // by the open popup
    HWND edit_ = nullptr;
    HWND popup_ = nullptr;
    std::vector<std::wstring> items_;
    bool itemsChanged_ = true;
    std::wstring text_;  // what the edit held when its window went
    bool open_ = false;
    bool pressInPopup_ = false;  // a left press that the popup will see released
    bool arrowHot_ = false;
    std::wstring previous_;  // the edit's text before its latest change
    wchar_t firstHalf_ = 0;  // a typed character's first half, in the edit, its second to come
};

void Win32List::DropDown()
{
    if (items_.empty() || !Hwnd() || !IsWindowVisible(Hwnd()) || !enabled_)
        return;
    if (openList && openList != this)
        openList->ClosePopup();
    MakePopup();
    if (!popup_)
        return;
    if (itemsChanged_) {
        SendMessageW(popup_, WM_SETREDRAW, FALSE, 0);
        SendMessageW(popup_, LB_RESETCONTENT, 0, 0);
        for (const std::wstring &item : items_)
            SendMessageW(popup_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
        SendMessageW(popup_, WM_SETREDRAW, TRUE, 0);
        itemsChanged_ = false;
    }

    RECT list;
    GetWindowRect(Hwnd(), &list);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(Hwnd(), MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT &work = monitor.rcWork;
    const PopupPlace place = PlacePopup({list.left, list.top, list.right - list.left, list.bottom - list.top},
                                        {work.left, work.top, work.right - work.left, work.bottom - work.top},
                                        PopupRows(static_cast<int>(items_.size()), rows_), Scaled(kItemHeight, Dpi()),
                                        2 * GetSystemMetrics(SM_CYBORDER));
    rowsShown_ = place.rows;

    SendMessageW(popup_, LB_SETTOPINDEX, 0, 0);
    SendMessageW(popup_, LB_SETCURSEL, static_cast<WPARAM>(CurrentItem()), 0);
    SetWindowPos(popup_, HWND_TOP, place.left, place.top, place.width, place.height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    open_ = true;
    openList = this;
    if (!mouseHook)
        mouseHook = SetWindowsHookExW(WH_MOUSE, WatchClicks, nullptr, GetCurrentThreadId());
    InvalidateRect(Hwnd(), nullptr, FALSE);
    NotifyStateChange(Hwnd());
}

void Win32List::ClosePopup()
{
    if (!open_)
        return;
    open_ = false;
    pressInPopup_ = false;
    if (openList == this) {
        openList = nullptr;
        if (mouseHook)
            UnhookWindowsHookEx(mouseHook);
        mouseHook = nullptr;
    }
    if (popup_) {
        if (GetCapture() == popup_)
            ReleaseCapture();
        ShowWindow(popup_, SW_HIDE);
    }
    if (Hwnd()) {
        InvalidateRect(Hwnd(), nullptr, FALSE);
        NotifyStateChange(Hwnd());
    }
}

void Win32List::MoveCurrent(int by)
{
    const int at = static_cast<int>(SendMessageW(popup_, LB_GETCURSEL, 0, 0));
    const int next = SteppedItem(at, by, static_cast<int>(items_.size()));
    if (next >= 0)
        SendMessageW(popup_, LB_SETCURSEL, static_cast<WPARAM>(next), 0);
}

void Win32List::Pick(int index)
{
    ClosePopup();
    if (owner_ && index >= 0 && index < static_cast<int>(items_.size()))
        owner_->NativePicked(index);
}

int Win32List::ItemAt(LPARAM lParam) const
{
    RECT client;
    GetClientRect(popup_, &client);
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (!PtInRect(&client, at))
        return -1;
    const LRESULT hit = SendMessageW(popup_, LB_ITEMFROMPOINT, 0, MAKELPARAM(at.x, at.y));
    if (HIWORD(hit))
        return -1;
    return LOWORD(hit);
}

// The wheel chooses an item only in the list that has the focus and lies
// under the pointer; true when it did.
bool Win32List::WheelSteps(WPARAM wParam, LPARAM lParam)
{
    if (open_) {
        SendMessageW(popup_, WM_MOUSEWHEEL, wParam, lParam);
        return true;
    }
    // Where the pointer was when the wheel turned, in screen pixels.
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const bool focused = edit_ && GetFocus() == edit_ && Holds(WindowFromPoint(at));
    return owner_ && owner_->NativeWheel(GET_WHEEL_DELTA_WPARAM(wParam), focused);
}

bool Win32List::ActOnKey(WPARAM key, bool alt)
{
    ListKey listKey = ListKey::Other;
    switch (key) {
    case VK_UP: listKey = ListKey::Up; break;
    case VK_DOWN: listKey = ListKey::Down; break;
    case VK_PRIOR: listKey = ListKey::PageUp; break;
    case VK_NEXT: listKey = ListKey::PageDown; break;
    case VK_RETURN: listKey = ListKey::Enter; break;
    case VK_ESCAPE: listKey = ListKey::Escape; break;
    case VK_F4: listKey = ListKey::F4; break;
    default: break;
    }
    const ListKeyMeaning meaning = MeaningOfKey(listKey, alt, open_, rowsShown_);
    switch (meaning.action) {
    case ListAction::None: return false;
    case ListAction::Step:
        if (owner_)
            owner_->NativeStep(meaning.by);
        return true;
    case ListAction::Move: MoveCurrent(meaning.by); return true;
    case ListAction::Open: DropDown(); return true;
    case ListAction::Close: ClosePopup(); return true;
    case ListAction::Pick: Pick(static_cast<int>(SendMessageW(popup_, LB_GETCURSEL, 0, 0))); return true;
    }
    return false;
}

// Every change of the edit's text, by the user, by code or by the list.
void Win32List::TextChanged()
{
    std::wstring now = WindowText(edit_);
    // Whatever the edit did, the text is whole characters, but for the
    // first half of one being typed.
    int cursor = Selection().end;
    const std::u16string units(now.begin(), now.end());
    const std::u16string whole = WithoutLoneHalves(units, cursor);
    if (!firstHalf_ && whole != units) {
        // The edit tells of the repaired text in turn.
        SetWindowTextW(edit_, std::wstring(whole.begin(), whole.end()).c_str());
        Select({cursor, cursor});
        return;
    }
    // The edit control may tell of one change twice.
    if (now == previous_)
        return;
    previous_ = std::move(now);
    NotifyValueChange(Hwnd());
    if (owner_)
        owner_->NativeTextChanged(Utf8(previous_));
    if (open_)
        SendMessageW(popup_, LB_SETCURSEL, static_cast<WPARAM>(CurrentItem()), 0);
}

bool Win32List::EditMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT &result)
{
    switch (message) {
    case WM_KEYDOWN:
        if (wParam == VK_DELETE)
            SelectWhole(&DeleteRange);
        return ActOnKey(wParam, false);
    case WM_SYSKEYDOWN:
        // The system sees the key too, so that letting Alt go afterwards
        // does not open the window's menu.
        if (wParam == VK_UP || wParam == VK_DOWN)
            ActOnKey(wParam, true);
        return false;
    case WM_CHAR: {
        const auto ch = static_cast<wchar_t>(wParam);
        // Keys that a single-line box would only beep at.
        if (ch == L'\r' || ch == L'\n' || ch == L'\t' || ch == 0x1B)
            return true;
        if (ch == L'\b')
            SelectWhole(&BackspaceRange);
        else if (!IS_LOW_SURROGATE(ch))
            SelectWhole(&WholeCharacters);
        if (owner_)
            owner_->NativeKeyStarts();
        // One key, two halves: the key ends with the second.
        const wchar_t first = firstHalf_;
        firstHalf_ = IS_HIGH_SURROGATE(ch) ? ch : 0;
        result = CallPrevious(edit_, message, wParam, lParam);
        if (firstHalf_)
            return true;
        const std::wstring typed = first && IS_LOW_SURROGATE(ch) ? std::wstring{first, ch} : std::wstring(1, ch);
        if (owner_)
            owner_->NativeKeyEnds(Utf8(typed), CursorAtEnd());
        return true;
    }
    case WM_SETFOCUS:
        // A border drawn by the visual styles shows the focus.
        if (Themed())
            RedrawWindow(Hwnd(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
        return false;
    case WM_KILLFOCUS: {
        ClosePopup();
        if (Themed())
            RedrawWindow(Hwnd(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
        result = CallPrevious(edit_, message, wParam, lParam);
        // A list left for another control of the window loses its selection
        // and keeps its cursor where it was, at the selection's end; one whose
        // window merely lost the keyboard (to a message box, say) keeps its
        // selection.
        const auto to = reinterpret_cast<HWND>(wParam);
        if (edit_ && to && GetAncestor(to, GA_ROOT) == GetAncestor(edit_, GA_ROOT)) {
            DWORD end = 0;
            SendMessageW(edit_, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&end));
            SendMessageW(edit_, EM_SETSEL, end, static_cast<LPARAM>(end));
        }
        return true;
    }
    case WM_MOUSEWHEEL: return WheelSteps(wParam, lParam);
    case WM_PASTE: return PasteWhole(edit_);
    default: return false;
    }
}

bool Win32List::PopupMessage(UINT message, WPARAM, LPARAM lParam, LRESULT &result)
{
    switch (message) {
    case WM_MOUSEACTIVATE: result = MA_NOACTIVATE; return true;
    case WM_MOUSEMOVE: {
        const int under = ItemAt(lParam);
        if (under >= 0 && under != static_cast<int>(SendMessageW(popup_, LB_GETCURSEL, 0, 0)))
            SendMessageW(popup_, LB_SETCURSEL, static_cast<WPARAM>(under), 0);
        return true;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        const int under = ItemAt(lParam);
        if (under >= 0)
            SendMessageW(popup_, LB_SETCURSEL, static_cast<WPARAM>(under), 0);
        pressInPopup_ = true;
        SetCapture(popup_);
        return true;
    }
    case WM_LBUTTONUP:
        if (pressInPopup_) {
            pressInPopup_ = false;
            ReleaseCapture();
            const int under = ItemAt(lParam);
            if (under >= 0)
                Pick(under);
        }
        return true;
    case WM_CAPTURECHANGED: pressInPopup_ = false; return true;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: return true;
    case WM_SETFOCUS:
        // The keyboard stays with the list's edit.
        if (edit_)
            SetFocus(edit_);
        return true;
    default: return false;
    }
}

bool Win32List::FrameMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT &result)
{
    switch (message) {
    case WM_LBUTTONDOWN: {
        if (edit_ && GetFocus() != edit_)
            SetFocus(edit_);
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const RECT arrow = ArrowRect();
        if (PtInRect(&arrow, at)) {
            TogglePopup();
            // Held from the arrow, the button can be let go over an item.
            if (open_ && GetKeyState(VK_LBUTTON) < 0) {
                pressInPopup_ = true;
                SetCapture(popup_);
            }
        }
        return true;
    }
    case WM_MOUSEMOVE: {
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const RECT arrow = ArrowRect();
        const bool hot = PtInRect(&arrow, at) != FALSE;
        if (hot != arrowHot_) {
            arrowHot_ = hot;
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, Hwnd(), 0};
            TrackMouseEvent(&track);
            InvalidateRect(Hwnd(), &arrow, FALSE);
        }
        return true;
    }
    case WM_MOUSELEAVE:
        if (arrowHot_) {
            arrowHot_ = false;
            InvalidateRect(Hwnd(), nullptr, FALSE);
        }
        return true;
    case WM_MOUSEWHEEL: return WheelSteps(wParam, lParam);
    case WM_SETFOCUS:
        if (edit_)
            SetFocus(edit_);
        return true;
    case WM_SIZE: LayoutParts(); return false;
    case WM_ERASEBKGND: result = 1; return true;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(Hwnd(), &paint);
        PaintFrame(dc);
        EndPaint(Hwnd(), &paint);
        return true;
    }
    case WM_NCPAINT:
        if (!PaintThemedBorder())
            return false;
        return true;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        const int face = enabled_ ? COLOR_WINDOW : COLOR_BTNFACE;
        SetTextColor(dc, enabled_ ? TextColor() : GetSysColor(COLOR_GRAYTEXT));
        SetBkColor(dc, GetSysColor(face));
        result = reinterpret_cast<LRESULT>(GetSysColorBrush(face));
        return true;
    }
    case WM_COMMAND:
        if (reinterpret_cast<HWND>(lParam) == edit_ && HIWORD(wParam) == EN_CHANGE)
            TextChanged();
        return true;
    default: return false;
    }
}

void Win32List::PaintFrame(HDC target)
{
    RECT client;
    GetClientRect(Hwnd(), &client);
    Offscreen buffer(target, client);
    HDC dc = buffer.Dc();
    FillRect(dc, &client, GetSysColorBrush(enabled_ ? COLOR_WINDOW : COLOR_BTNFACE));
    RECT arrow = ArrowRect();
    if (HTHEME theme = Themed() ? OpenThemeData(Hwnd(), L"COMBOBOX") : nullptr) {
        const int state = !enabled_ ? CBXS_DISABLED : open_ ? CBXS_PRESSED : arrowHot_ ? CBXS_HOT : CBXS_NORMAL;
        DrawThemeBackground(theme, dc, CP_DROPDOWNBUTTON, state, &arrow, nullptr);
        CloseThemeData(theme);
        return;
    }
    DrawFrameControl(dc, &arrow, DFC_SCROLL,
                     DFCS_SCROLLCOMBOBOX | (open_ ? DFCS_PUSHED | DFCS_FLAT : 0) | (enabled_ ? 0 : DFCS_INACTIVE));
}

// Under visual styles the border is drawn as an edit box's, like the fields.
bool Win32List::PaintThemedBorder()
{
    HTHEME theme = Themed() ? OpenThemeData(Hwnd(), L"EDIT") : nullptr;
    if (!theme)
        return false;
    RECT window, client;
    GetWindowRect(Hwnd(), &window);
    GetClientRect(Hwnd(), &client);
    MapWindowPoints(Hwnd(), nullptr, reinterpret_cast<POINT *>(&client), 2);
    OffsetRect(&client, -window.left, -window.top);
    OffsetRect(&window, -window.left, -window.top);
    HDC dc = GetWindowDC(Hwnd());
    ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    const bool focused = edit_ && GetFocus() == edit_;
    const int state = !enabled_ ? ETS_DISABLED : focused ? ETS_FOCUSED : ETS_NORMAL;
    if (IsThemeBackgroundPartiallyTransparent(theme, EP_EDITTEXT, state))
        FillRect(dc, &window, GetSysColorBrush(COLOR_BTNFACE));
    DrawThemeBackground(theme, dc, EP_EDITTEXT, state, &window, nullptr);
    ReleaseDC(Hwnd(), dc);
    CloseThemeData(theme);
    return true;
}

LRESULT CALLBACK WatchClicks(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && openList) {
        switch (wParam) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK:
        case WM_NCRBUTTONDOWN:
        case WM_NCMBUTTONDOWN: {
            const auto *mouse = reinterpret_cast<const MOUSEHOOKSTRUCT *>(lParam);
            if (openList->PressOutside(mouse->hwnd, mouse->pt))
                return 1;
            break;
        }
        default: break;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

Win32List &ListOf(const DropDownList &list)
{
    return dynamic_cast<Win32List &>(list.Native());
}

}  // namespace

RECT DropArrowRectOf(const DropDownList &list)
{
    return ListOf(list).ArrowScreenRect();
}

HWND EditOf(const DropDownList &list)
{
    return ListOf(list).Edit();
}

HWND PopupOf(const DropDownList &list)
{
    return ListOf(list).OpenPopup();
}

RECT PopupItemRectOf(const DropDownList &list, int index)
{
    return ListOf(list).ItemScreenRect(index);
}

}  // namespace win32

std::unique_ptr<NativeList> MakeNativeList(DropDownList &owner, const Design &design)
{
    return std::make_unique<win32::Win32List>(owner, design);
}

}  // namespace tk
