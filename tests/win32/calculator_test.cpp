// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The calculator's own window on the Win32 backend, worked without the
// mouse: the window's shortcuts and field keys through real key input, and a
// screen reader's actions through the controls' accessible objects, each
// giving the same window as the click it stands for.
#include <windows.h>

#include <oleacc.h>

#include <map>
#include <set>
#include <string>

#include "accessible_object.h"
#include "check.h"
#include "small_window.h"
#include "toolkit/bevel.h"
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

void CtrlKey(WORD vk, bool extended = false)
{
    std::vector<INPUT> keys(4);
    for (INPUT &k : keys)
        k.type = INPUT_KEYBOARD;
    keys[0].ki.wVk = VK_CONTROL;
    keys[1].ki.wVk = vk;
    keys[2].ki.wVk = vk;
    keys[2].ki.dwFlags = KEYEVENTF_KEYUP;
    keys[3].ki.wVk = VK_CONTROL;
    keys[3].ki.dwFlags = KEYEVENTF_KEYUP;
    if (extended) {
        keys[1].ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
        keys[2].ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    }
    SendInput(4, keys.data(), sizeof(INPUT));
    input::Settle();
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
        bool extended;
        std::vector<tk::Control *> clicks;  // the same by mouse, from the same start
    };
    const Case cases[] = {
        {"Ctrl+2", '2', false, {Form1->Tip2}},           {"Ctrl+1", '1', false, {Form1->Tip1}},
        {"Ctrl+3", '3', false, {Form1->Tip3}},           {"Ctrl+5", '5', false, {Form1->Lim50B}},
        {"Ctrl+4", '4', false, {Form1->Lim25B}},         {"Ctrl+9", '9', false, {Form1->ManyDogB2}},
        {"Ctrl+7", '7', false, {Form1->ManyDogB0}},      {"Ctrl+PageUp", VK_PRIOR, true, {Form1->SB11}},
        {"Ctrl+PageDown", VK_NEXT, true, {Form1->SB12}}, {"Ctrl+B", 'B', false, {Form1->BMEnabB}},
        {"Ctrl+B again", 'B', false, {Form1->BMEnabB}},
    };
    for (const Case &c : cases) {
        const auto before = Shown();
        CtrlKey(c.vk, c.extended);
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
