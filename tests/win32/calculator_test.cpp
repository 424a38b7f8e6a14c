// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The calculator's own window on the Win32 backend, worked without the
// mouse: the window's shortcuts and field keys through real key input, and a
// screen reader's actions through the controls' accessible objects, each
// giving the same window as the click it stands for.
#include <windows.h>

#include <oleacc.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "accessible_object.h"
#include "check.h"
#include "screen_reader_events.h"
#include "small_window.h"
#include "toolkit/application.h"
#include "toolkit/bevel.h"
#include "toolkit/calendar.h"
#include "toolkit/label.h"
#include "toolkit/number_text.h"
#include "window/Tarvik_u1.h"
#include "window/program.h"

using test::Object;
namespace input = test::input;

namespace {

HWND Handle(const tk::Control &c)
{
    return tk::win32::HandleOf(c);
}

// What the window shows: every latch, tick, text, caption and visibility.
std::map<std::string, std::string> Shown()
{
    std::map<std::string, std::string> shown;
    for (const auto &control : Form1->Controls()) {
        std::string state = control->Visible() ? "shown" : "hidden";
        state += control->Enabled() ? "" : " disabled";
        if (auto *b = dynamic_cast<tk::LatchButton *>(control.get()))
            state += b->Down() ? " down" : "";
        if (auto *b = dynamic_cast<tk::ButtonBase *>(control.get()))
            state += " " + b->Caption();
        if (auto *c = dynamic_cast<tk::CheckBox *>(control.get()))
            state += c->Checked() ? " ticked" : "";
        if (auto *l = dynamic_cast<tk::Label *>(control.get()))
            state += " " + l->Caption();
        if (auto *f = dynamic_cast<tk::Field *>(control.get()))
            state += " " + f->Text();
        if (auto *l = dynamic_cast<tk::DropDownList *>(control.get()))
            state += " " + l->Text();
        if (auto *s = dynamic_cast<tk::Spinner *>(control.get()))
            state += " " + std::to_string(s->Position());
        shown[control->Name()] = state;
    }
    return shown;
}

// The first control whose state differs, for a readable failure.
std::string FirstDifference(const std::map<std::string, std::string> &a, const std::map<std::string, std::string> &b)
{
    for (const auto &[name, state] : a)
        if (b.at(name) != state)
            return name + ": " + state + " / " + b.at(name);
    return "";
}

void Click(const tk::Control &c)
{
    input::Click(input::Centre(tk::win32::ScreenRectOf(c)));
}

bool NoCapture()
{
    return GetCapture() == nullptr;
}

int TermsLatched()
{
    int latched = 0;
    for (tk::LatchButton *b : Form1->Group(Form1->SB0->GroupIndex()))
        latched += b->Down() ? 1 : 0;
    return latched;
}

bool Started()
{
    if (!Form1) {
        StartUp();
        Form1->ShowWindow();
    }
    const HWND window = tk::win32::HandleOf(*Form1);
    SetForegroundWindow(window);
    return input::WaitUntil([window] { return IsWindowVisible(window) && GetForegroundWindow() == window; });
}

// The window as the program opens it, on the day the quotes below were made
// for, with the focus where the window puts it.
bool Restarted()
{
    tk::Application->Reset();
    Form1 = nullptr;
    tk::SetToday(tk::CalendarDate{2026, 3, 1});
    return Started() && input::WaitUntil([] { return GetFocus() != nullptr; });
}

// One step of a whole quote. Keys, pressed where the focus is: "Down",
// "Ctrl+PgUp" and the like; "to NAME" presses Tab until NAME has the focus.
// A screen reader's actions on accessible objects: "press NAME", "toggle
// NAME", "choose NAME INDEX" (an item of a list), "step NAME next|prev" (an
// arrow of a spinner). The mouse: "click NAME", "pick NAME INDEX" (the list
// dropped down and the item clicked), "arrow NAME next|prev"; and "key NAME
// space", the space bar in NAME. Returns why the step could not be taken, or
// nothing when it was.
std::string Take(const std::string &step)
{
    std::istringstream words(step);
    std::string verb, name, rest;
    words >> verb >> name >> rest;
    if (name.empty()) {
        struct Key {
            WORD vk;
            bool ctrl;
        };
        static const std::map<std::string, Key> keys = {
            {"Down", {VK_DOWN, false}},   {"Up", {VK_UP, false}},         {"End", {VK_END, false}},
            {"Space", {VK_SPACE, false}}, {"Return", {VK_RETURN, false}}, {"F4", {VK_F4, false}},
            {"Ctrl+1", {'1', true}},      {"Ctrl+2", {'2', true}},        {"Ctrl+3", {'3', true}},
            {"Ctrl+6", {'6', true}},      {"Ctrl+9", {'9', true}},        {"Ctrl+PgUp", {VK_PRIOR, true}},
        };
        const auto key = keys.find(verb);
        if (key == keys.end())
            return "no such key";
        if (!GetFocus())
            return "nothing has the focus";
        if (key->second.ctrl)
            input::CtrlKey(key->second.vk);
        else
            input::Key(key->second.vk);
        return "";
    }
    tk::Control *control = Form1->FindControl(name);
    if (!control)
        return "no control named " + name;
    auto *list = dynamic_cast<tk::DropDownList *>(control);
    auto *spinner = dynamic_cast<tk::Spinner *>(control);
    // An arrow is named by its direction, an item by its number.
    if (spinner && rest != "next" && rest != "prev")
        return "no such arrow";
    const tk::SpinDirection direction = rest == "prev" ? tk::SpinDirection::Prev : tk::SpinDirection::Next;
    const bool numbered = !rest.empty() && rest.find_first_not_of("0123456789") == std::string::npos;
    const int index = numbered ? std::stoi(rest) : -1;
    auto acted = [](HRESULT result) {
        input::Settle();
        return result == S_OK ? std::string() : "the accessible object refused it";
    };

    if (verb == "to") {
        const HWND wanted = Handle(*control);
        auto focused = [wanted] {
            const HWND f = GetFocus();
            return f && (f == wanted || IsChild(wanted, f));
        };
        // Once round the tab order at the most.
        for (int presses = 0; !focused() && presses < 60; ++presses)
            input::Key(VK_TAB);
        return focused() ? "" : "Tab never reaches " + name;
    }
    if (verb == "press" || verb == "toggle")
        return acted(Object(*control).act());
    if (verb == "choose" && list && numbered)
        return acted(Object(*list).act(index + 1));
    if (verb == "step" && spinner)
        return acted(Object(WindowFromPoint(input::Centre(tk::win32::ArrowRectOf(*spinner, direction)))).act());
    if (verb == "click") {
        Click(*control);
        return input::WaitUntil(NoCapture) ? "" : "the mouse is still held";
    }
    if (verb == "arrow" && spinner) {
        input::Click(input::Centre(tk::win32::ArrowRectOf(*spinner, direction)));
        return input::WaitUntil(NoCapture) ? "" : "the mouse is still held";
    }
    if (verb == "key" && rest == "space" && !list) {
        SetFocus(Handle(*control));
        input::Key(VK_SPACE);
        return "";
    }
    if (verb == "pick" && list && numbered) {
        input::Click(input::Centre(tk::win32::DropArrowRectOf(*list)));
        if (!input::WaitUntil([list] { return tk::win32::PopupOf(*list) != nullptr; }))
            return "the list does not drop down";
        input::Settle();
        // The item where it shows in the popup, scrolled into view.
        const HWND popup = tk::win32::PopupOf(*list);
        RECT client{}, item = tk::win32::PopupItemRectOf(*list, index), shown{};
        GetClientRect(popup, &client);
        MapWindowPoints(popup, nullptr, reinterpret_cast<POINT *>(&client), 2);
        if (!IntersectRect(&shown, &item, &client))
            return "no such item in the popup";
        input::Click(input::Centre(shown));
        return input::WaitUntil([list] { return tk::win32::PopupOf(*list) == nullptr && NoCapture(); })
                   ? ""
                   : "the list stays open";
    }
    return "no such step";
}

// The window after STEPS, taken from the window's start; empty when one
// could not be taken, which is named after WHAT.
std::map<std::string, std::string> After(const std::string &what, const std::vector<std::string> &steps)
{
    if (!Restarted()) {
        std::printf("%s: the window did not come up with the focus in it\n", what.c_str());
        return {};
    }
    for (const std::string &step : steps)
        if (const std::string failed = Take(step); !failed.empty()) {
            std::printf("%s, %s: %s\n", what.c_str(), step.c_str(), failed.c_str());
            return {};
        }
    input::Settle();
    return Shown();
}

// The states that show the labels' longest texts: the window as it opens,
// a priced quote, and the bound warning with the old price on two lines.
const std::pair<const char *, std::vector<std::string>> kCaptionStates[] = {
    {"at start", {}},
    {"a priced quote",
     {"pick K1_CB 3", "pick K2_CB 0", "arrow UpDownK2 next", "arrow UpDownK2 next", "pick K3_CB 1", "pick K4_CB 2",
      "pick K5_CB 0", "pick K6_CB 0", "arrow KlassUD next", "arrow KlassUD next"}},
    {"the bound warning", {"pick K1_CB 0", "pick K2_CB 0", "pick K3_CB 0", "pick K4_CB 0", "pick K5_CB 0"}},
};

// Where a shown label stands in the window's client area, and where its
// caption's letters do in the font it is drawn with at this dpi, measured by
// the system: blanks at the end its text is aligned away from take no room.
struct Caption {
    const tk::Label *label;
    RECT box;
    RECT letters;
};

Caption Measured(const tk::Label &label)
{
    const HWND window = Handle(label);
    Caption c{&label, {}, {}};
    GetWindowRect(window, &c.box);
    MapWindowPoints(nullptr, tk::win32::HandleOf(*Form1), reinterpret_cast<POINT *>(&c.box), 2);
    std::wstring text = tk::win32::Wide(label.Caption());
    if (label.Alignment() == tk::Align::Left)
        text.erase(text.find_last_not_of(L' ') + 1);
    else if (label.Alignment() == tk::Align::Right)
        text.erase(0, std::min(text.size(), text.find_first_not_of(L' ')));
    HDC dc = GetDC(window);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
    RECT size{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &size, DT_CALCRECT | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    const LONG width = size.right, boxWidth = c.box.right - c.box.left;
    const LONG left = label.Alignment() == tk::Align::Left    ? c.box.left
                      : label.Alignment() == tk::Align::Right ? c.box.right - width
                                                              : c.box.left + (boxWidth - width) / 2;
    c.letters = {left, c.box.top, left + width, c.box.top + size.bottom};
    return c;
}

// Why a caption is not whole on screen: its letters run out of its box, its
// box out of the window (CLIENT), or another label's box covers them; empty
// when it is whole.
std::string Cut(const Caption &c, const RECT &client, const std::vector<Caption> &all)
{
    char why[200] = "";
    const RECT &b = c.box, &t = c.letters;
    RECT common{};
    if (t.left < b.left || t.right > b.right || t.bottom > b.bottom)
        std::snprintf(why, sizeof why, "letters of %ld x %ld in a box of %ld x %ld", t.right - t.left, t.bottom - t.top,
                      b.right - b.left, b.bottom - b.top);
    else if (b.left < 0 || b.top < 0 || b.right > client.right || b.bottom > client.bottom)
        std::snprintf(why, sizeof why, "its box %ld, %ld to %ld, %ld is not inside the window's %ld x %ld", b.left,
                      b.top, b.right, b.bottom, client.right, client.bottom);
    else
        for (const Caption &other : all)
            if (other.label != c.label && IntersectRect(&common, &t, &other.box)) {
                std::snprintf(why, sizeof why, "its letters lie under %s from x %ld to %ld",
                              other.label->Name().c_str(), common.left, common.right);
                break;
            }
    return why[0] ? c.label->Name() + " \"" + c.label->Caption() + "\": " + why : std::string();
}

}  // namespace

TEST(calculator_a_quote_by_screen_reader_alone)
{
    CHECK(Started());
    // The lists take their texts as edits, one after another.
    const std::pair<tk::DropDownList *, const wchar_t *> choices[] = {
        {Form1->K1_CB, L"B1    Легкові автомобілі       до 1600 см"},
        {Form1->K2_CB, L"Зона 1     м. Київ"},
        {Form1->K3_CB, L"Страхувальник - фізична особа"},
        {Form1->K4_CB, L"більше 10 років"},
        {Form1->K5_CB, L"одна особа"},
        {Form1->K6_CB, L"Відсутність"},
    };
    for (const auto &[list, text] : choices)
        CHECK_EQ(Object(*list).set(text), S_OK);
    input::Settle();
    CHECK_EQ(Form1->EK2->Text(), tk::WithDecimalSeparator("1,5"));
    CHECK_EQ(Form1->SumaBigL->Caption(), tk::WithDecimalSeparator("279,39"));

    // A term pressed by the screen reader: one term latched, K7 and the
    // amounts as after the person's click.
    CHECK_EQ(Object(*Form1->SB1).act(), S_OK);
    input::Settle();
    CHECK_EQ(TermsLatched(), 1);
    CHECK(Form1->SB1->Down());
    CHECK(Object(*Form1->SB1).has(STATE_SYSTEM_PRESSED));
    CHECK(!Object(*Form1->SB12).has(STATE_SYSTEM_PRESSED));
    const auto byReader = Shown();
    Click(*Form1->SB12);
    Click(*Form1->SB1);
    CHECK_EQ(FirstDifference(byReader, Shown()), std::string());

    // The bonus-malus switch: its panel follows the latch.
    Click(*Form1->SB12);
    CHECK(Form1->BMEnabB->Down());
    CHECK_EQ(Object(*Form1->BMEnabB).act(), S_OK);
    input::Settle();
    CHECK(!Form1->BMEnabB->Down());
    CHECK(!Form1->KlassE->Visible());
    CHECK_EQ(Object(*Form1->BMEnabB).act(), S_OK);
    input::Settle();
    CHECK(Form1->BMEnabB->Down());
    CHECK(Form1->KlassE->Visible());

    // The contract type, by the screen reader and by the mouse.
    CHECK_EQ(Object(*Form1->Tip2).act(), S_OK);
    input::Settle();
    const auto typeByReader = Shown();
    Click(*Form1->Tip3);
    Click(*Form1->Tip2);
    CHECK_EQ(FirstDifference(typeByReader, Shown()), std::string());
    Click(*Form1->Tip3);
}

TEST(calculator_keys_act_as_the_clicks_they_stand_for)
{
    CHECK(Started());
    SetFocus(tk::win32::EditOf(*Form1->K1_CB));
    struct Case {
        const char *what;
        WORD vk;
        std::vector<tk::Control *> clicks;  // the same by mouse, from the same start
    };
    const Case cases[] = {
        {"Ctrl+2", '2', {Form1->Tip2}},
        {"Ctrl+1", '1', {Form1->Tip1}},
        {"Ctrl+3", '3', {Form1->Tip3}},
        {"Ctrl+5", '5', {Form1->Lim50B}},
        {"Ctrl+4", '4', {Form1->Lim25B}},
        {"Ctrl+9", '9', {Form1->ManyDogB2}},
        {"Ctrl+7", '7', {Form1->ManyDogB0}},
        {"Ctrl+PageUp", VK_PRIOR, {Form1->SB11}},
        {"Ctrl+PageDown", VK_NEXT, {Form1->SB12}},
        {"Ctrl+B", 'B', {Form1->BMEnabB}},
        {"Ctrl+B again", 'B', {Form1->BMEnabB}},
    };
    for (const Case &c : cases) {
        const auto before = Shown();
        input::CtrlKey(c.vk);
        const auto byKey = Shown();
        CHECK(FirstDifference(before, byKey) != "");
        // Back to where the key started, by the mouse (the button latched
        // before, or the switch), then the click.
        for (const auto &[name, state] : before)
            if (auto *b = dynamic_cast<tk::LatchButton *>(Form1->FindControl(name));
                b && !b->Down() && state.find(" down") != std::string::npos)
                Click(*b);
        if (Form1->BMEnabB->Down() != (before.at("BMEnabB").find(" down") != std::string::npos))
            Click(*Form1->BMEnabB);
        CHECK_EQ(FirstDifference(before, Shown()), std::string());
        for (tk::Control *click : c.clicks)
            Click(*click);
        const std::string difference = FirstDifference(byKey, Shown());
        if (!difference.empty())
            std::printf("after %s: %s\n", c.what, difference.c_str());
        CHECK(difference.empty());
    }
    // Each button names its keys to a screen reader.
    CHECK_EQ(Object(*Form1->Tip1).shortcut(), std::string("Ctrl+1"));
    CHECK_EQ(Object(*Form1->BMEnabB).shortcut(), std::string("Ctrl+B"));
    CHECK_EQ(Object(*Form1->minK2B).shortcut(), std::string("Home"));

    // In a coefficient field with a range: End and Home set its ends as the
    // range buttons do; up and down step it as the spinner's arrows do.
    CHECK(Form1->minK2B->Visible());
    SetFocus(Handle(*Form1->EK2));
    input::Key(VK_END);
    CHECK_EQ(Form1->EK2->Text(), Form1->maxK2B->Caption());
    input::Key(VK_HOME);
    CHECK_EQ(Form1->EK2->Text(), Form1->minK2B->Caption());
    const auto beforeUp = Shown();
    input::Key(VK_UP);
    const auto byUp = Shown();
    CHECK(FirstDifference(beforeUp, byUp) != "");
    Click(*Form1->minK2B);
    input::Click(input::Centre(tk::win32::ArrowRectOf(*Form1->UpDownK2, tk::SpinDirection::Next)));
    CHECK_EQ(FirstDifference(byUp, Shown()), std::string());
}

// What a screen reader is told of a quote worked by keys: the term's latch
// moved by its key, the new amount as the amount label's name and, with the
// latch, as one message; a key on a locked button, that it is locked; a
// coefficient stepped in its field, as its value.
TEST(calculator_changes_by_keys_are_told_to_screen_readers)
{
    CHECK(!After("a quote", {"Down", "Down", "Down", "to K2_CB", "Down", "to K3_CB", "Down", "Down", "to K4_CB", "Down",
                             "Down", "Down", "Down", "to K5_CB", "Down"})
               .empty());
    const bool alerts = !test::HasAutomationNotifications();
    test::Events events;
    events.clear();
    input::CtrlKey(VK_PRIOR);
    CHECK(Form1->SB11->Down());
    CHECK(events.count(EVENT_OBJECT_STATECHANGE, Handle(*Form1->SB11)) >= 1);
    CHECK(events.count(EVENT_OBJECT_STATECHANGE, Handle(*Form1->SB12)) >= 1);
    CHECK_EQ(events.count(EVENT_OBJECT_NAMECHANGE, Handle(*Form1->SumaBigL)), 1);
    const std::string amount = "До сплати: " + Form1->SumaBigL->Caption();
    CHECK_EQ(Object(*Form1->SumaBigL).name(), amount);
    if (alerts)
        CHECK_EQ(events.alerts(), std::vector<std::string>{"Строк дії договору: 11 міс. " + amount});

    // The limits are locked under a term shorter than a year.
    events.clear();
    input::CtrlKey('5');
    CHECK(!Form1->Lim50B->Down());
    CHECK_EQ(events.count(EVENT_OBJECT_NAMECHANGE, Handle(*Form1->SumaBigL)), 0);
    if (alerts)
        CHECK_EQ(events.alerts(), std::vector<std::string>{"Ліміт по майну: 50 000: недоступно"});

    CHECK(Take("to EK2").empty());
    events.clear();
    input::Key(VK_UP);
    CHECK_EQ(events.count(EVENT_OBJECT_VALUECHANGE, Handle(*Form1->EK2)), 1);
    CHECK_EQ(Object(*Form1->EK2).value(), Form1->EK2->Text());
    if (alerts)
        CHECK_EQ(events.alerts(), std::vector<std::string>{"До сплати: " + Form1->SumaBigL->Caption()});
}

TEST(calculator_controls_have_names_of_their_own)
{
    CHECK(Started());
    // Every control that takes input or is read as a value, shown at once,
    // has a name no other one has.
    std::map<std::string, std::string> names;
    for (const auto &control : Form1->Controls()) {
        if (!control->Visible() || dynamic_cast<tk::Bevel *>(control.get()) || dynamic_cast<tk::Label *>(control.get()))
            continue;
        const std::string name = Object(*control).name();
        CHECK(!name.empty() && name != "(failed)");
        const auto [at, fresh] = names.emplace(name, control->Name());
        if (!fresh)
            std::printf("%s and %s are both named %s\n", at->second.c_str(), control->Name().c_str(), name.c_str());
        CHECK(fresh);
    }
}

// A whole quote of each contract type made by the keyboard alone, and one
// made by a screen reader's actions alone, each from the window's start,
// give the window the mouse gives.
// Every label shows its whole caption inside the window, clear of the
// other labels, at the dpi the test runs at (96, 120, 144 and 192), in each
// state.
TEST(calculator_captions_fit_their_boxes)
{
    for (const auto &[what, steps] : kCaptionStates) {
        if (After(what, steps).empty()) {
            CHECK(false);
            continue;
        }
        // The client area the window is laid out for: a screen smaller than
        // the window at 200 % cuts the window itself, not its layout.
        const HWND form = tk::win32::HandleOf(*Form1);
        const int dpi = static_cast<int>(GetDpiForWindow(form));
        const RECT client{0, 0, MulDiv(Form1->ClientWidth(), dpi, 96), MulDiv(Form1->ClientHeight(), dpi, 96)};
        std::vector<Caption> captions;
        for (const auto &control : Form1->Controls())
            if (const auto *label = dynamic_cast<const tk::Label *>(control.get()); label && label->Visible())
                captions.push_back(Measured(*label));
        for (const Caption &c : captions) {
            const std::string cut = Cut(c, client, captions);
            if (!cut.empty())
                std::printf("%s: %s\n", what, cut.c_str());
            CHECK(cut.empty());
        }
    }
}

// The quote on the clipboard is Windows text: every line ends with CR LF.
TEST(calculator_the_quote_ends_its_lines_as_windows_does)
{
    const auto shown = After("a priced quote", kCaptionStates[1].second);
    CHECK(!shown.empty());
    input::CtrlKey('C', true);
    std::wstring quote;
    if (OpenClipboard(nullptr)) {
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            quote = static_cast<const wchar_t *>(GlobalLock(data));
            GlobalUnlock(data);
        }
        CloseClipboard();
    }
    int lines = 0, bare = 0;
    for (std::size_t i = 0; i < quote.size(); ++i)
        if (quote[i] == L'\n')
            ++(i > 0 && quote[i - 1] == L'\r' ? lines : bare);
    CHECK_EQ(bare, 0);
    CHECK(lines >= 15);
    const std::wstring amount = L"\r\nДо сплати: " + tk::win32::Wide(Form1->SumaBigL->Caption()) + L" грн.";
    CHECK(quote.find(amount) != std::wstring::npos);
    CHECK(quote.rfind(L"Страхомір: розрахунок платежу ОСЦПВ, 01.03.2026\r\n", 0) == 0);
}

TEST(calculator_whole_quotes_without_the_mouse)
{
    struct Quote {
        const char *what;
        std::vector<std::string> keys, reader, mouse;
    };
    const Quote quotes[] = {
        {"type III, the benefit, 11 months, bonus-malus",
         {"to K1_CB", "Down",     "Down",     "Down", "Down",       "to K2_CB", "Down",      "to EK2",      "Up",
          "Up",       "to K3_CB", "Down",     "Down", "to K4_CB",   "Down",     "Down",      "Down",        "Down",
          "to K5_CB", "Down",     "to K6_CB", "Down", "to Pension", "Space",    "Ctrl+PgUp", "to VuplatuE", "Up"},
         {"choose K1_CB 3", "choose K2_CB 0", "step UpDownK2 next", "step UpDownK2 next", "choose K3_CB 1",
          "choose K4_CB 3", "choose K5_CB 0", "choose K6_CB 0", "toggle Pension", "press SB11", "step VuplatuUD next"},
         {"pick K1_CB 3", "pick K2_CB 0", "arrow UpDownK2 next", "arrow UpDownK2 next", "pick K3_CB 1", "pick K4_CB 3",
          "pick K5_CB 0", "pick K6_CB 0", "key Pension space", "click SB11", "arrow VuplatuUD next"}},
        {"type I, discount, 75 000",
         {"Ctrl+1", "to K1_CB", "Down", "Down", "Down", "to K2_CB", "Down", "Down", "to K3_CB", "Down", "Down",
          "to K4_CB", "Down", "to EK4", "End", "to K6_CB", "Down", "Ctrl+9", "Ctrl+6"},
         {"press Tip1", "choose K1_CB 2", "choose K2_CB 1", "choose K3_CB 1", "choose K4_CB 0", "press maxK4B",
          "choose K6_CB 0", "press ManyDogB2", "toggle Lim75B"},
         {"click Tip1", "pick K1_CB 2", "pick K2_CB 1", "pick K3_CB 1", "pick K4_CB 0", "click maxK4B", "pick K6_CB 0",
          "click ManyDogB2", "click Lim75B"}},
        // Under type II a legal person has no K3: the list is opened and
        // walked in its items, so no item on the way is chosen.
        {"type II, two categories, 3 months",
         {"Ctrl+2",    "to K1B",    "Space",     "to K1E",    "Space",     "to K2_CB",  "Down",
          "to K3_CB",  "F4",        "Down",      "Down",      "Return",    "to K4_CB",  "Down",
          "Down",      "Down",      "to K6_CB",  "Down",      "Down",      "Ctrl+PgUp", "Ctrl+PgUp",
          "Ctrl+PgUp", "Ctrl+PgUp", "Ctrl+PgUp", "Ctrl+PgUp", "Ctrl+PgUp", "Ctrl+PgUp", "Ctrl+PgUp"},
         {"press Tip2", "toggle K1B", "toggle K1E", "choose K2_CB 0", "choose K3_CB 1", "choose K4_CB 2",
          "choose K6_CB 1", "press SB3"},
         {"click Tip2", "click K1B", "click K1E", "pick K2_CB 0", "pick K3_CB 1", "pick K4_CB 2", "pick K6_CB 1",
          "click SB3"}},
    };
    for (const Quote &quote : quotes) {
        const auto byMouse = After(std::string(quote.what) + " by the mouse", quote.mouse);
        CHECK(!byMouse.empty());
        if (byMouse.empty())
            continue;
        CHECK(byMouse.at("SumaBigL") != "shown " + tk::WithDecimalSeparator("0,00"));
        for (const auto &[how, steps] :
             {std::pair{"keyboard", &quote.keys}, std::pair{"screen reader", &quote.reader}}) {
            const std::string what = std::string(quote.what) + " by the " + how;
            const auto without = After(what, *steps);
            CHECK(!without.empty());
            if (without.empty())
                continue;
            const std::string difference = FirstDifference(byMouse, without);
            if (!difference.empty())
                std::printf("%s, first difference (mouse / %s): %s\n", what.c_str(), how, difference.c_str());
            CHECK(difference.empty());
        }
    }
    // The next test finds the window as the program opens it today.
    tk::Application->Reset();
    Form1 = nullptr;
    tk::SetToday(std::nullopt);
}
