// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <stdexcept>

#include "toolkit/rules/tab_order.h"
#include "toolkit/win32/win32_native.h"
#include "toolkit/win32/win32_platform.h"
#include "toolkit/window.h"

namespace tk {

namespace win32 {

namespace {

// Fixed size: a caption with the system menu, minimise and close; no resizing
// border and no maximise.
constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
// Goes both to CreateWindowExW and, through WindowSizeAt, to AdjustForDpi, as kFormStyle does; if
// the two uses differed, the client area would come out at the wrong size.
constexpr DWORD kFormExStyle = 0;
// Holding() compares a root window's class with this name before it reads the user data as a
// FormWindow.
const wchar_t kFormClass[] = L"StrahomirForm";

// WM_GETDPISCALEDSIZE, which older headers lack.
constexpr UINT kGetDpiScaledSize = 0x02E4;

// The program's icon: the first icon group among its resources, if any.
BOOL CALLBACK FirstIcon(HMODULE module, LPCWSTR, LPWSTR name, LONG_PTR found)
{
    // FOUND is the caller's array of two icons: the big one first, the small one second.
    auto *icons = reinterpret_cast<HICON *>(found);
    icons[0] = LoadIconW(module, name);
    icons[1] = static_cast<HICON>(
        LoadImageW(module, name, IMAGE_ICON, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    // FALSE ends the enumeration, so the first group is the one taken.
    return FALSE;
}

}  // namespace

void FocusAsByTab(HWND window)
{
    SetFocus(window);
    wchar_t cls[16] = {};
    GetClassNameW(window, cls, 16);
    // A longer class name is cut to fit the buffer and so never equals "Edit". The range 0 to -1
    // selects the whole text.
    if (lstrcmpiW(cls, L"Edit") == 0)
        SendMessageW(window, EM_SETSEL, 0, -1);
}

// Passes itself as the creation parameter, so that Procedure can set hwnd_ while CreateWindowExW
// is still running. The 100 by 100 size only lasts until SetClientSize or Show computes the real
// one.
FormWindow::FormWindow(Window &owner) : owner_(owner)
{
    // The static's initialiser runs once per process, for the first form. If registration fails,
    // CreateWindowExW below fails too and the constructor throws.
    static const bool registered = [] {
        HICON icons[2] = {nullptr, nullptr};
        EnumResourceNamesW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */, FirstIcon,
                           reinterpret_cast<LONG_PTR>(icons));
        WNDCLASSEXW cls{};
        cls.cbSize = sizeof cls;
        cls.lpfnWndProc = Procedure;
        cls.hInstance = GetModuleHandleW(nullptr);
        cls.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        cls.hIcon = icons[0];
        cls.hIconSm = icons[1];
        cls.lpszClassName = kFormClass;
        return RegisterClassExW(&cls) != 0;
    }();
    static_cast<void>(registered);
    // Made where the window will be shown, on the primary monitor, so that
    // its dpi is the one it is laid out for.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    hwnd_ = CreateWindowExW(kFormExStyle, kFormClass, L"", kFormStyle, monitor.rcWork.left, monitor.rcWork.top, 100,
                            100, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!hwnd_)
        throw std::runtime_error("Cannot create the window");
    dpi_ = DpiOf(hwnd_);
}

// After a close, WM_NCDESTROY has already cleared hwnd_, so nothing is destroyed twice. Destroying
// the window here skips WM_CLOSE, and with it the owner's NativeClosing.
FormWindow::~FormWindow()
{
    if (hwnd_)
        DestroyWindow(hwnd_);
}

// The cast needs no check: MakeNativeWindow makes every native window of this backend a
// FormWindow.
FormWindow *FormWindow::Of(const Window &window)
{
    return static_cast<FormWindow *>(&window.Native());
}

// GA_ROOT follows parents, not owners, so a popup that the form merely owns gives nullptr. So does
// a form past WM_NCDESTROY, whose user data is zero.
FormWindow *FormWindow::Holding(HWND window)
{
    if (!window)
        return nullptr;
    HWND root = GetAncestor(window, GA_ROOT);
    wchar_t cls[32] = {};
    if (!root || !GetClassNameW(root, cls, 32) || lstrcmpW(cls, kFormClass) != 0)
        return nullptr;
    return reinterpret_cast<FormWindow *>(GetWindowLongPtrW(root, GWLP_USERDATA));
}

void FormWindow::SetCaption(const std::string &caption)
{
    if (hwnd_)
        SetWindowTextW(hwnd_, Wide(caption).c_str());
}

// The outer size for the design's client size at DPI: a client 400 wide is 600 pixels at 144 dpi,
// plus the frame. The edges are subtracted because adding a frame can move left and top away from
// zero.
SIZE FormWindow::WindowSizeAt(int dpi) const
{
    RECT r{0, 0, Scaled(width_, dpi), Scaled(height_, dpi)};
    AdjustForDpi(r, kFormStyle, kFormExStyle, dpi);
    return {r.right - r.left, r.bottom - r.top};
}

void FormWindow::SetClientSize(int width, int height)
{
    // Kept in design units, never in pixels, so that each dpi is computed from the original
    // numbers.
    width_ = width;
    height_ = height;
    if (!hwnd_)
        return;
    const SIZE size = WindowSizeAt(dpi_);
    SetWindowPos(hwnd_, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// NativeControl and Child are separate bases of ChildNative, hence the dynamic_cast across them. A
// control that is no Child is left out, and positions count only those kept.
void FormWindow::SetTabOrder(const std::vector<NativeControl *> &order)
{
    tabOrder_.clear();
    for (NativeControl *control : order)
        if (auto *child = dynamic_cast<Child *>(control))
            tabOrder_.push_back(child);
}

void FormWindow::Show()
{
    if (!hwnd_)
        return;
    // Centred on the primary monitor's work area; a window larger than that
    // keeps its top left corner on the screen.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT &work = monitor.rcWork;
    const SIZE size = WindowSizeAt(dpi_);
    // On a work area from 0 to 1920, a window 800 wide goes to 560; one 2000 wide would go to -40,
    // and max puts it at 0.
    const int left = std::max(work.left, work.left + (work.right - work.left - size.cx) / 2);
    const int top = std::max(work.top, work.top + (work.bottom - work.top - size.cy) / 2);
    SetWindowPos(hwnd_, nullptr, left, top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    ApplyIcons();
    // The first show takes the way the program was started (minimised, say).
    ShowWindow(hwnd_, shown_ ? SW_SHOW : SW_SHOWDEFAULT);
    // Later calls use SW_SHOW; SW_SHOWDEFAULT would apply the start-up state once more.
    shown_ = true;
    UpdateWindow(hwnd_);
}

// Sent rather than posted: the WM_CLOSE case of Message, with the owner's closing handler, has run
// by the time this returns.
void FormWindow::Close()
{
    if (hwnd_)
        SendMessageW(hwnd_, WM_CLOSE, 0, 0);
}

// The form does not own CHILD; the pointer must be taken out with Unregister before the control
// dies.
void FormWindow::Register(Child *child)
{
    children_.push_back(child);
}

// Clears both lists, since painting walks one and the Tab handling the other; a child that is in
// neither is no error.
void FormWindow::Unregister(Child *child)
{
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
    tabOrder_.erase(std::remove(tabOrder_.begin(), tabOrder_.end(), child), tabOrder_.end());
}

// The face colour goes first, as it would cover the lines the controls draw. AREA bounds only the
// fill; PaintOnForm is not told of it.
void FormWindow::PaintSurface(HDC hdc, const RECT &area) const
{
    FillRect(hdc, &area, GetSysColorBrush(COLOR_BTNFACE));
    for (const Child *child : children_)
        if (child->ShownState() && child->Hwnd())
            child->PaintOnForm(hdc);
}

Child *FormWindow::ChildOf(HWND window) const
{
    Child *child = window ? ChildFromWindow(window) : nullptr;
    // A child that is not registered with this form counts as none.
    if (child && std::find(children_.begin(), children_.end(), child) != children_.end())
        return child;
    return nullptr;
}

// Entry i speaks for tabOrder_[i]. Controls that cannot take the focus stay in as false, so an
// index the tab rules return can go straight to FocusAt.
std::vector<bool> FormWindow::FocusableNow() const
{
    std::vector<bool> can;
    can.reserve(tabOrder_.size());
    for (const Child *child : tabOrder_)
        can.push_back(child->CanTakeFocus());
    return can;
}

// Holds() also accepts inner windows, so the focus in a control's inner edit box still gives that
// control's position.
int FormWindow::TabPositionOf(HWND window) const
{
    for (std::size_t i = 0; i < tabOrder_.size(); ++i)
        if (tabOrder_[i]->Holds(window))
            return static_cast<int>(i);
    return -1;
}

bool FormWindow::FocusAt(int position)
{
    // The tab rules' "no position" of -1 ends here as false, and the focus stays where it is.
    if (position < 0 || position >= static_cast<int>(tabOrder_.size()))
        return false;
    FocusAsByTab(tabOrder_[static_cast<std::size_t>(position)]->FocusTarget());
    return true;
}

void FormWindow::TabFocus(bool forward)
{
    // Tab shows the focus cues that a mouse user does not see.
    SendMessageW(hwnd_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    FocusAt(NextInTabOrder(FocusableNow(), TabPositionOf(GetFocus()), forward));
}

bool FormWindow::Shortcut(const KeyChord &chord)
{
    const HWND focus = GetFocus();
    bool selected = false;
    wchar_t cls[16] = {};
    if (focus && GetClassNameW(focus, cls, 16) && lstrcmpiW(cls, L"Edit") == 0) {
        DWORD start = 0, end = 0;
        SendMessageW(focus, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        // Equal ends mean a bare caret: 3 to 3 is no selection, 2 to 5 is one. The owner uses this
        // to leave keys such as Ctrl+C to the text box.
        selected = start != end;
    }
    return owner_.NativeShortcut(chord, selected);
}

void FormWindow::SetToolTip(const std::vector<HWND> &windows, const std::wstring &tip)
{
    // With no tooltip window yet, an empty tip has nothing to remove, so none is made for it.
    if (!hwnd_ || (!toolTips_ && tip.empty()))
        return;
    if (!toolTips_) {
        toolTips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
        if (!toolTips_)
            return;
        // A tip of several lines keeps its line feeds.
        SendMessageW(toolTips_, TTM_SETMAXTIPWIDTH, 0, Scaled(400, dpi_));
    }
    std::vector<HWND> all;
    for (HWND window : windows) {
        all.push_back(window);
        // Each tool is tied to one window handle, so the tip would not appear over an inner window
        // unless that one were added too. EnumChildWindows reaches nested windows at any depth.
        EnumChildWindows(
            window,
            [](HWND inner, LPARAM list) {
                reinterpret_cast<std::vector<HWND> *>(list)->push_back(inner);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&all));
    }
    for (HWND window : all) {
        TTTOOLINFOW tool{};
        // The size that the common controls of every version take.
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        // uId holds a window handle, and the tooltip subclasses that window to see its mouse
        // messages by itself.
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = hwnd_;
        tool.uId = reinterpret_cast<UINT_PTR>(window);
        tool.lpszText = const_cast<wchar_t *>(tip.c_str());
        // Removing the old tool first makes a repeated call replace the text; for an unknown tool
        // it does nothing. With an empty tip the removal is all that happens.
        SendMessageW(toolTips_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        if (!tip.empty())
            SendMessageW(toolTips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void FormWindow::ApplyIcons()
{
    // When the application gave no icon, nothing is sent and the class's icon from the constructor
    // stays.
    if (HICON big = ApplicationIcon(SystemMetricFor(SM_CXICON, dpi_)))
        SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    if (HICON small = ApplicationIcon(SystemMetricFor(SM_CXSMICON, dpi_)))
        SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
}

// Acts only if the focus is inside CHILD. A child outside the tab order is passed on as -1. When
// no control can take over, the form's own window gets the focus, so keys still arrive at this
// form.
void FormWindow::FocusLeaving(const Child *child)
{
    if (!hwnd_ || !child->Holds(GetFocus()))
        return;
    const auto at = std::find(tabOrder_.begin(), tabOrder_.end(), child);
    const int leaving = at == tabOrder_.end() ? -1 : static_cast<int>(at - tabOrder_.begin());
    if (!FocusAt(FocusAfterLeaving(FocusableNow(), leaving)))
        SetFocus(hwnd_);
}

void FormWindow::FocusFirst()
{
    FocusAt(FirstInTabOrder(FocusableNow()));
}

// CancelMode must not register or unregister a child, as that would invalidate this loop over
// children_.
void FormWindow::CancelModes()
{
    for (Child *child : children_)
        child->CancelMode();
}

void FormWindow::DpiChanged(int dpi, const RECT &suggested)
{
    CancelModes();
    // Set before the window is resized and the children laid out, so that anything asking for
    // Dpi() meanwhile gets the new value.
    dpi_ = dpi;
    const SIZE size = WindowSizeAt(dpi);
    // Only the corner of the suggested rectangle is used. The size is worked out from the design
    // again, so rounding does not add up over several changes.
    SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    for (Child *child : children_)
        child->Relayout();
    if (toolTips_)
        SendMessageW(toolTips_, TTM_SETMAXTIPWIDTH, 0, Scaled(400, dpi_));
    ApplyIcons();
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

LRESULT CALLBACK FormWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The first message that carries the creation parameter. Messages that come before it find no
    // user data and go to DefWindowProcW.
    if (message == WM_NCCREATE) {
        auto *create = reinterpret_cast<CREATESTRUCTW *>(lParam);
        auto *form = static_cast<FormWindow *>(create->lpCreateParams);
        form->hwnd_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto *form = reinterpret_cast<FormWindow *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!form)
        return DefWindowProcW(window, message, wParam, lParam);
    // The last message a window gets. Clearing both links keeps the destructor from destroying the
    // window again and makes Holding() answer nullptr.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        form->hwnd_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return Guarded([&] { return form->Message(message, wParam, lParam); });
}

// A case that returns has dealt with the message; one that breaks lets DefWindowProcW handle it as
// well.
LRESULT FormWindow::Message(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // PaintSurface fills the background itself, so erasing first would only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC hdc = BeginPaint(hwnd_, &paint);
        PaintSurface(hdc, paint.rcPaint);
        EndPaint(hwnd_, &paint);
        return 0;
    }
    case WM_PRINTCLIENT: {
        RECT client;
        GetClientRect(hwnd_, &client);
        PaintSurface(reinterpret_cast<HDC>(wParam), client);
        return 0;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
        // Without a child or a brush from it, the system's default colours apply.
        if (Child *child = ChildOf(reinterpret_cast<HWND>(lParam)))
            if (HBRUSH brush = child->CtlColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)))
                return reinterpret_cast<LRESULT>(brush);
        break;
    case WM_DRAWITEM: {
        const auto *item = reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
        if (Child *child = ChildOf(item->hwndItem))
            if (child->Draw(*item))
                return TRUE;
        break;
    }
    case WM_COMMAND: return 0;
    case WM_GETOBJECT:
        // Object ids are 32-bit numbers, so the upper half of a 64-bit lParam is dropped before
        // comparing.
        if (static_cast<LONG>(lParam) == OBJID_WINDOW)
            return AnswerFormObject(hwnd_, wParam);
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            // IsChild is false for the form itself, so a control remembered earlier is not
            // replaced by the bare form.
            if (focus && IsChild(hwnd_, focus))
                lastFocus_ = focus;
            CancelModes();
        } else if (!HIWORD(wParam)) {
            // The remembered control may have been destroyed, hidden or disabled since, so all of
            // this is checked before it gets the focus back.
            if (lastFocus_ && IsWindow(lastFocus_) && IsChild(hwnd_, lastFocus_) && IsWindowVisible(lastFocus_) &&
                IsWindowEnabled(lastFocus_))
                SetFocus(lastFocus_);
            else
                FocusFirst();
        }
        return 0;
    case WM_SETFOCUS:
        // The form itself holds the focus only when no control can.
        if (lastFocus_ && IsWindow(lastFocus_) && IsChild(hwnd_, lastFocus_) && IsWindowVisible(lastFocus_) &&
            IsWindowEnabled(lastFocus_)) {
            const HWND to = lastFocus_;
            // Cleared before SetFocus, so that if the focus falls back to the form it is not sent
            // to the same control again.
            lastFocus_ = nullptr;
            SetFocus(to);
        }
        return 0;
    case WM_MOVE:
    case WM_CANCELMODE:
    case WM_ENTERSIZEMOVE:
    case WM_ENTERMENULOOP: CancelModes(); break;
    case WM_SYSCOMMAND: CancelModes(); break;
    case WM_ENABLE:
        // A zero wParam means the form is being disabled, as happens under a modal box.
        if (!wParam)
            CancelModes();
        break;
    case WM_THEMECHANGED:
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE: RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN); break;
    // Comes before WM_DPICHANGED, while dpi_ is still the old value, so the new dpi is taken from
    // wParam. TRUE tells the system to use this size instead of scaling the window linearly.
    case kGetDpiScaledSize: {
        auto *size = reinterpret_cast<SIZE *>(lParam);
        *size = WindowSizeAt(static_cast<int>(wParam));
        return TRUE;
    }
    case WM_DPICHANGED: DpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT *>(lParam)); return 0;
    case WM_CLOSE:
        CancelModes();
        // The owner hears of it while the windows still exist. DestroyWindow then brings
        // WM_DESTROY, which ends the event loop's wait, and WM_NCDESTROY, which clears hwnd_.
        owner_.NativeClosing();
        DestroyWindow(hwnd_);
        return 0;
    case WM_DESTROY: FormDestroyed(hwnd_); return 0;
    default: break;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

bool TranslateFormKey(const MSG &msg)
{
    if (msg.message != WM_KEYDOWN)
        return false;
    const bool control = GetKeyState(VK_CONTROL) < 0, alt = GetKeyState(VK_MENU) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    // AltGr arrives as Ctrl with Alt, so characters typed with it are not taken for shortcuts.
    if (alt)
        return false;
    FormWindow *form = FormWindow::Holding(msg.hwnd);
    if (!form)
        return false;
    // Ctrl+Tab is not taken here, and below it matches no chord and returns false.
    if (msg.wParam == VK_TAB && !control) {
        form->TabFocus(!shift);
        return true;
    }
    if (!control)
        return false;
    // The virtual key of a letter is its Latin letter under every layout
    // (the C key under a Ukrainian one too); a digit is one of the main row
    // or of the keypad.
    KeyChord chord;
    chord.shift = shift;
    const WPARAM key = msg.wParam;
    // Letter codes are capitals whatever Shift does: Ctrl+Shift+C gives 'C' with shift set. Keypad
    // 5 gives '0' + 5, the same '5' as the main row.
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        chord.letter = static_cast<char>(key);
    else if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9)
        chord.letter = static_cast<char>('0' + (key - VK_NUMPAD0));
    else if (key == VK_PRIOR)
        chord.named = KeyChord::Named::PageUp;
    else if (key == VK_NEXT)
        chord.named = KeyChord::Named::PageDown;
    else
        return false;
    // A shortcut that throws counts as not taken, so the key goes on to the control.
    return Guarded([&] { return LRESULT{form->Shortcut(chord)}; }) != 0;
}

}  // namespace win32

std::unique_ptr<NativeWindow> MakeNativeWindow(Window &owner)
{
    return std::make_unique<win32::FormWindow>(owner);
}

}  // namespace tk
