// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>
#include <shlwapi.h>
#include <uxtheme.h>

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <unordered_map>

#include "toolkit/application.h"
#include "toolkit/platform.h"
#include "toolkit/win32/win32_native.h"
#include "toolkit/window.h"

namespace tk {

namespace win32 {

namespace {

// Every window subclassed by a native: its control and the procedure it had.
// Kept in the process, where a window property would cost a wineserver round
// trip for every message under wine; the windows live on the UI thread only.
struct Adopted {
    // Not owned. ChildProc calls through this pointer for each message, so the control has to
    // outlive the entry, which goes at WM_NCDESTROY.
    Child *child;
    // To be called only through CallWindowProcW: what SetWindowLongPtrW returns may be a handle
    // rather than the address of a function.
    WNDPROC previous;
};

std::unordered_map<HWND, Adopted> &AdoptedWindows()
{
    // Never destroyed: windows may still get messages while the process ends.
    static auto *adopted = new std::unordered_map<HWND, Adopted>;
    return *adopted;
}

// Finds the function at run time, so that the program still loads where user32 lacks it; the
// result is nullptr there and callers test for it. F has to match the real signature and calling
// convention, as nothing checks it.
template <class F>
F UserFunction(const char *name)
{
    static const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    FARPROC found = GetProcAddress(user32, name);
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(found));
}

// Falls back to the design dpi when the device reports nothing usable, so callers can divide by
// the result.
int ScreenDpi()
{
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : kDesignDpi;
}

// Face, height, weight and dpi together are the key. The height is the one of the design, before
// scaling, so one font shown at 96 and at 144 dpi has two entries.
struct CachedFont {
    std::string face;
    int height;
    bool bold;
    int dpi;
    HFONT font;
};

}  // namespace

// Measures first, then converts into a string of that size. The length is passed explicitly, so no
// terminator is counted in the result. Empty text returns early because the system function treats
// a length of zero as an error.
std::wstring Wide(const std::string &utf8)
{
    if (utf8.empty())
        return {};
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

// Measures and converts as Wide does. The last two arguments, a default character and its flag,
// have to be null for UTF-8.
std::string Utf8(const std::wstring &wide)
{
    if (wide.empty())
        return {};
    const int size = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

HWND HandleOf(const Control &control)
{
    return static_cast<HWND>(control.Native().Handle());
}

HWND HandleOf(const Window &window)
{
    return static_cast<HWND>(window.Native().Handle());
}

// In screen pixels; all zeros for a control that has no window.
RECT ScreenRectOf(const Control &control)
{
    RECT rect{};
    if (HWND window = HandleOf(control))
        GetWindowRect(window, &rect);
    return rect;
}

int Scaled(int length, int dpi)
{
    return MulDiv(length, dpi, kDesignDpi);
}

int Unscaled(int pixels, int dpi)
{
    return MulDiv(pixels, kDesignDpi, dpi);
}

// At 144 dpi a box at 1 of width 1 spans pixels 2 to 3, and its neighbour at 2 of width 1 spans 3
// to 5: their widths differ by rounding, but the shared edge stays shared.
RECT ScaledRect(const Bounds &b, int dpi)
{
    return {Scaled(b.left, dpi), Scaled(b.top, dpi), Scaled(b.left + b.width, dpi), Scaled(b.top + b.height, dpi)};
}

// The screen's dpi answers in three cases: the system lacks the function, WINDOW is null, or the
// function returns 0.
int DpiOf(HWND window)
{
    using GetDpiForWindowFn = UINT(WINAPI *)(HWND);
    static const auto getDpiForWindow = UserFunction<GetDpiForWindowFn>("GetDpiForWindow");
    if (getDpiForWindow && window)
        if (const UINT dpi = getDpiForWindow(window))
            return static_cast<int>(dpi);
    return ScreenDpi();
}

int SystemMetricFor(int index, int dpi)
{
    using GetSystemMetricsForDpiFn = int(WINAPI *)(int, UINT);
    static const auto forDpi = UserFunction<GetSystemMetricsForDpiFn>("GetSystemMetricsForDpi");
    if (forDpi)
        return forDpi(index, static_cast<UINT>(dpi));
    // The plain metric belongs to the screen's dpi and is converted from there: 17 pixels at 96
    // dpi, asked for at 144, become 26.
    return MulDiv(GetSystemMetrics(index), dpi, ScreenDpi());
}

// RECT is changed in place. The FALSE arguments say that the window has no menu bar; on older
// systems DPI plays no part in the result.
bool AdjustForDpi(RECT &rect, DWORD style, DWORD exStyle, int dpi)
{
    using AdjustFn = BOOL(WINAPI *)(RECT *, DWORD, BOOL, DWORD, UINT);
    static const auto adjust = UserFunction<AdjustFn>("AdjustWindowRectExForDpi");
    if (adjust)
        return adjust(&rect, style, FALSE, exStyle, static_cast<UINT>(dpi)) != FALSE;
    return AdjustWindowRectEx(&rect, style, FALSE, exStyle) != FALSE;
}

void BecomeDpiAware()
{
    using SetContextFn = BOOL(WINAPI *)(HANDLE);
    // Where the manifest has already chosen, this call is refused; it only
    // matters for a program started without one, such as a test.
    if (const auto setContext = UserFunction<SetContextFn>("SetProcessDpiAwarenessContext"))
        setContext(reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4)));  // per monitor, version 2
}

// The handle is shared by everyone who asks for the same font, so callers must not delete it.
HFONT FontFor(const FontSpec &font, int dpi)
{
    // Kept for the whole process: windows may still hold them at exit.
    static auto *cache = new std::vector<CachedFont>;
    for (const CachedFont &c : *cache)
        if (c.height == font.height && c.bold == font.bold && c.dpi == dpi && c.face == font.face)
            return c.font;
    LOGFONTW logFont{};
    // A negative height asks for the character height without the leading.
    logFont.lfHeight = -MulDiv(font.height, dpi, kDesignDpi);
    logFont.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    // The texts are Ukrainian: a face that has several character sets is
    // taken in its Cyrillic one.
    logFont.lfCharSet = RUSSIAN_CHARSET;
    logFont.lfOutPrecision = OUT_DEFAULT_PRECIS;
    logFont.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    logFont.lfQuality = DEFAULT_QUALITY;
    logFont.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
    const std::wstring face = Wide(font.face);
    // Copies at most LF_FACESIZE - 1 characters and always ends the name with a null; a longer
    // face name is cut.
    lstrcpynW(logFont.lfFaceName, face.c_str(), LF_FACESIZE);
    HFONT made = CreateFontIndirectW(&logFont);
    // The stock font is cached under the requested key too, so a font that could not be made is
    // not tried again.
    if (!made)
        made = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    cache->push_back({font.face, font.height, font.bold, dpi, made});
    return made;
}

COLORREF ColorRefOf(Color color)
{
    if (color.system)
        return GetSysColor(COLOR_WINDOWTEXT);
    return RGB(color.r, color.g, color.b);
}

bool Themed()
{
    // Our own drawing follows the visual styles only where the common
    // controls (version 6) do too.
    static const bool commonControls6 = [] {
        // Asks only about a comctl32 that is already loaded. The answer of the first call holds
        // for the whole process, while the two theme checks below are made each time.
        HMODULE comctl = GetModuleHandleW(L"comctl32.dll");
        using DllGetVersionFn = HRESULT(CALLBACK *)(DLLVERSIONINFO *);
        auto getVersion = comctl ? reinterpret_cast<DllGetVersionFn>(
                                       reinterpret_cast<void (*)()>(GetProcAddress(comctl, "DllGetVersion")))
                                 : nullptr;
        DLLVERSIONINFO info{};
        info.cbSize = sizeof info;
        return getVersion && SUCCEEDED(getVersion(&info)) && info.dwMajorVersion >= 6;
    }();
    return commonControls6 && IsAppThemed() && IsThemeActive();
}

// To be called only from inside a catch block: the bare throw raises the current exception again
// to learn its type, and without one the program would terminate.
void ShowEscaped()
{
    try {
        throw;
    } catch (const std::exception &e) {
        Application->ShowException(e);
    } catch (...) {
        Application->ShowException(std::runtime_error("Unknown error"));
    }
}

// Registers the class on first use, under the same module that Child::Create passes. Its procedure
// is the default one, since behaviour comes from the subclassing in Child::Adopt, and it has no
// background brush, so the control must paint its own background.
const wchar_t *ClassName(const wchar_t *name)
{
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (!GetClassInfoExW(GetModuleHandleW(nullptr), name, &existing)) {
        WNDCLASSEXW cls{};
        cls.cbSize = sizeof cls;
        cls.lpfnWndProc = DefWindowProcW;
        cls.hInstance = GetModuleHandleW(nullptr);
        cls.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        cls.lpszClassName = name;
        RegisterClassExW(&cls);
    }
    return name;
}

void FocusAsByTab(HWND window)
{
    SetFocus(window);
    wchar_t cls[16] = {};
    GetClassNameW(window, cls, 16);
    // The comparison ignores case, so a box created as "EDIT" matches. A selection from 0 to -1 is
    // the whole text.
    if (lstrcmpiW(cls, L"Edit") == 0)
        SendMessageW(window, EM_SETSEL, 0, -1);
}

namespace {

// The off-screen bitmap shared by every paint, grown to the largest one
// asked for: making a bitmap for the screen costs several wineserver round
// trips under wine.
struct PaintBuffer {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    // The bitmap the DC was created with, selected back before ours is deleted.
    HGDIOBJ old = nullptr;
    int width = 0, height = 0;
    // Set while an Offscreen holds the buffer; a second one made in that time gets no DC from it.
    bool busy = false;
};

PaintBuffer &SharedPaintBuffer()
{
    static auto *buffer = new PaintBuffer;
    return *buffer;
}

}  // namespace

// Borrows the shared DC for the lifetime of the object. When the area is empty, the buffer is
// taken or GDI fails, the object holds no buffer and its destructor copies nothing.
Offscreen::Offscreen(HDC target, const RECT &area) : target_(target), area_(area)
{
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0)
        return;
    PaintBuffer &shared = SharedPaintBuffer();
    if (shared.busy)
        return;
    if (!shared.dc)
        shared.dc = CreateCompatibleDC(target);
    if (!shared.dc)
        return;
    if (width > shared.width || height > shared.height) {
        // Each side grows by itself: after paints of 300 by 50 and 100 by 200 the bitmap is 300 by
        // 200.
        const int w = std::max(width, shared.width), h = std::max(height, shared.height);
        HBITMAP grown = CreateCompatibleBitmap(target, w, h);
        if (!grown)
            return;
        if (shared.bitmap) {
            // A bitmap cannot be deleted while it is selected into a DC.
            SelectObject(shared.dc, shared.old);
            DeleteObject(shared.bitmap);
        }
        shared.old = SelectObject(shared.dc, grown);
        shared.bitmap = grown;
        shared.width = w;
        shared.height = h;
    }
    dc_ = shared.dc;
    shared.busy = true;
    // Each paint starts from the state of a new DC over a black bitmap.
    saved_ = SaveDC(dc_);
    // Cleared before the origin moves, while 0, 0 is still the corner of the bitmap.
    PatBlt(dc_, 0, 0, width, height, BLACKNESS);
    // Lets callers draw in the target's own coordinates: with an area starting at x = 40, a point
    // at 40 lands in column 0 of the bitmap.
    SetViewportOrgEx(dc_, -area.left, -area.top, nullptr);
}

Offscreen::~Offscreen()
{
    if (!dc_)
        return;
    // Has to come before RestoreDC, because the source position counts on the shifted origin.
    BitBlt(target_, area_.left, area_.top, area_.right - area_.left, area_.bottom - area_.top, dc_, area_.left,
           area_.top, SRCCOPY);
    RestoreDC(dc_, saved_);
    SharedPaintBuffer().busy = false;
}

void DrawLines(HDC dc, const std::wstring &text, RECT box, UINT flags, bool vcentre)
{
    // Centred by hand, as DT_VCENTER works for a single line only. A text 26 high in a box of 40
    // starts 7 lower; one taller than the box sticks out equally above and below.
    if (vcentre) {
        RECT measured = box;
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, flags | DT_CALCRECT);
        const int height = measured.bottom - measured.top;
        box.top += (box.bottom - box.top - height) / 2;
        box.bottom = box.top + height;
    }
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, flags);
}

bool PasteWhole(HWND window)
{
    if (!OpenClipboard(window))
        return false;
    std::wstring text;
    bool found = false;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto *chars = static_cast<const wchar_t *>(GlobalLock(data))) {
            // Copied while the memory is locked, since the handle stays the clipboard's and may
            // not be used after it is closed.
            text = chars;
            found = true;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    // Sent after the clipboard is closed, so that whatever the change sets off finds it free. TRUE
    // lets the user undo the paste.
    if (found)
        SendMessageW(window, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    return found;
}

// For a Message override that must act after the system has handled a message; it then returns
// true, or ChildProc would pass the message on a second time.
LRESULT CallPrevious(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto &adopted = AdoptedWindows();
    const auto found = adopted.find(window);
    if (found == adopted.end())
        return DefWindowProcW(window, message, wParam, lParam);
    return CallWindowProcW(found->second.previous, window, message, wParam, lParam);
}

LRESULT CALLBACK ChildProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto &adopted = AdoptedWindows();
    const auto found = adopted.find(window);
    if (found == adopted.end())
        return DefWindowProcW(window, message, wParam, lParam);
    // Copied out of the entry, as the handler below may adopt or destroy windows, and either can
    // invalidate the iterator.
    Child *const child = found->second.child;
    const WNDPROC previous = found->second.previous;
    // The last message a window gets. The entry stays until WindowGone has run, so the control can
    // still query the window there, as a list does for its edit's text.
    if (message == WM_NCDESTROY) {
        Guarded([&] {
            child->WindowGone(window);
            return LRESULT{0};
        });
        if (window == child->hwnd_)
            child->hwnd_ = nullptr;
        adopted.erase(window);
        return CallWindowProcW(previous, window, message, wParam, lParam);
    }
    // The object id is a 32-bit negative number, and in a 64-bit lParam it may arrive without its
    // sign extended; hence the cast.
    if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT && child->AnswersAccessibly(window))
        return Guarded([&] { return AnswerAccessibleObject(window, wParam); });
    LRESULT result = 0;
    bool handled = false;
    // An exception must not pass through the system's calling code. It is shown here, and the
    // message then goes on as unhandled.
    try {
        handled = child->Message(window, message, wParam, lParam, result);
    } catch (...) {
        ShowEscaped();
        handled = false;
    }
    // Uses locals only, since the handler may have destroyed the window.
    return handled ? result : CallWindowProcW(previous, window, message, wParam, lParam);
}

Child::Child(FormWindow &form) : form_(form)
{
    form_.Register(this);
}

Child::~Child()
{
    form_.Unregister(this);
    // The derived parts are already gone here, so messages sent during the destruction reach none
    // of their overrides. ChildProc clears hwnd_ on the way.
    if (hwnd_)
        DestroyWindow(hwnd_);
}

int Child::Dpi() const
{
    return form_.Dpi();
}

bool Child::CanTakeFocus() const
{
    return hwnd_ && visible_ && enabled_ && FocusTarget();
}

// IsChild covers descendants at any depth, but not a popup, which is owned rather than a child.
bool Child::Holds(HWND window) const
{
    return window && hwnd_ && (window == hwnd_ || IsChild(hwnd_, window));
}

// Messages sent during the creation go to the class's own procedure, because the window is adopted
// only afterwards: Message sees neither WM_CREATE nor the first WM_SIZE. Throws when the window
// cannot be made.
HWND Child::Create(const wchar_t *className, const std::wstring &text, DWORD style, DWORD exStyle)
{
    const RECT r = PlacedRect();
    hwnd_ =
        CreateWindowExW(exStyle, className, text.c_str(), style | WS_CHILD | WS_CLIPSIBLINGS, r.left, r.top,
                        r.right - r.left, r.bottom - r.top, form_.Hwnd(), nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!hwnd_)
        throw std::runtime_error("Cannot create a control's window");
    placed_ = r;
    // A new window is already the top one of its siblings: no raise here.
    Adopt(hwnd_);
    return hwnd_;
}

void Child::Adopt(HWND window)
{
    auto &adopted = AdoptedWindows();
    // Adopting a window twice would record ChildProc as its own previous procedure and recurse
    // without end.
    if (adopted.count(window))
        return;
    // A plain window-procedure subclass: comctl32's looks itself up in a
    // window property for every message.
    const auto previous =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ChildProc)));
    adopted[window] = {this, previous};
}

bool Child::Message(HWND, UINT, WPARAM, LPARAM, LRESULT &)
{
    return false;
}

// Paints the form's background as it lies behind WINDOW. For a window at 40, 30 in the form, the
// area moves to those form coordinates and the DC's origin by -40, -30, so the form's point 40, 30
// falls on the window's corner.
void Child::PaintFormSurface(HDC dc, HWND window) const
{
    POINT origin{0, 0};
    MapWindowPoints(window, form_.Hwnd(), &origin, 1);
    RECT area;
    GetClientRect(window, &area);
    OffsetRect(&area, origin.x, origin.y);
    POINT was;
    OffsetViewportOrgEx(dc, -origin.x, -origin.y, &was);
    form_.PaintSurface(dc, area);
    SetViewportOrgEx(dc, was.x, was.y, nullptr);
}

RECT Child::PlacedRect() const
{
    return ScaledRect(bounds_, Dpi());
}

void Child::Place()
{
    if (!hwnd_)
        return;
    const RECT r = PlacedRect();
    if (EqualRect(&r, &placed_))
        return;
    // Recorded before the move, because SetWindowPos sends its size messages to the control before
    // it returns.
    placed_ = r;
    SetWindowPos(hwnd_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Child::ApplyFont()
{
    if (!hwnd_)
        return;
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
    Invalidate(hwnd_, TRUE);
}

void Child::ApplyVisible(bool visible)
{
    // Set first, so that CanTakeFocus already refuses this control while the form deals with the
    // focus leaving it.
    visible_ = visible;
    if (!visible) {
        CancelMode();
        form_.FocusLeaving(this);
    }
    if (hwnd_)
        ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
}

void Child::ApplyEnabled(bool enabled)
{
    enabled_ = enabled;
    if (!enabled) {
        CancelMode();
        // Windows leaves the keyboard focus in a window that gets disabled, so it is dealt with
        // before EnableWindow.
        form_.FocusLeaving(this);
    }
    if (hwnd_)
        EnableWindow(hwnd_, enabled);
}

void Child::ApplyAccessibleName(const std::wstring &name)
{
    if (name == accessibleName_)
        return;
    // Stored before the events go out, since a screen reader may ask for the name as soon as it
    // hears of the change.
    accessibleName_ = name;
    for (HWND window : NamedWindows())
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, CHILDID_SELF);
}

bool Child::AnswersAccessibly(HWND window) const
{
    for (HWND named : NamedWindows())
        if (named == window)
            return true;
    return false;
}

std::wstring Child::AccessibleName(HWND window) const
{
    return AnswersAccessibly(window) ? accessibleName_ : std::wstring();
}

// A control without a focus target must not be announced as focusable, whatever the state passed
// in says.
long Child::AccessibleState(HWND, long state) const
{
    if (!FocusTarget())
        state &= ~(STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED);
    return state;
}

// The form's window is checked as well: it is disabled while a modal dialog is up, and then its
// controls must not act either.
bool Child::Actionable() const
{
    return hwnd_ && visible_ && enabled_ && form_.Hwnd() && IsWindowEnabled(form_.Hwnd());
}

void Child::NotifyStateChange(HWND window)
{
    if (window)
        NotifyWinEvent(EVENT_OBJECT_STATECHANGE, window, OBJID_CLIENT, CHILDID_SELF);
}

void Child::NotifyValueChange(HWND window)
{
    if (window)
        NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, window, OBJID_CLIENT, CHILDID_SELF);
}

void Child::ApplyToolTip(const std::wstring &tip)
{
    tip_ = tip;
    std::vector<HWND> windows;
    if (hwnd_)
        windows.push_back(hwnd_);
    form_.SetToolTip(windows, tip);
}

void Child::Invalidate(HWND window, BOOL erase)
{
    // A window not shown yet is painted whole when it is.
    if (IsWindowVisible(window))
        InvalidateRect(window, nullptr, erase);
}

void Child::Raise()
{
    if (hwnd_)
        SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The control's own window and, where it differs, the one that takes the keyboard: for a drop-down
// list, its frame and its edit box.
std::vector<HWND> Child::NamedWindows() const
{
    std::vector<HWND> named;
    if (hwnd_)
        named.push_back(hwnd_);
    if (HWND focus = FocusTarget(); focus && focus != hwnd_)
        named.push_back(focus);
    return named;
}

void Child::Relayout()
{
    // Placed first, because an ApplyFont override may lay out inner windows within the new size,
    // as the drop-down list does. The font is applied even when the bounds stay the same.
    Place();
    ApplyFont();
}

// Knows adopted windows only, inner ones such as a list's edit included; nullptr for others and
// for a window already destroyed.
Child *ChildFromWindow(HWND window)
{
    const auto &adopted = AdoptedWindows();
    const auto found = adopted.find(window);
    return found == adopted.end() ? nullptr : found->second.child;
}

}  // namespace win32

}  // namespace tk
