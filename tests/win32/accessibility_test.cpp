// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader finds and does through the controls' accessible
// objects (MSAA, in-process through oleacc): roles and states that follow
// every latch and tick, the default actions going through the same rules
// as a person's click, space bar or edit and returning before their
// handlers run, values set as edits; and the keys that stand for clicks.
#include <windows.h>

#include <oleacc.h>

#include <string>
#include <vector>

#include "accessible_object.h"
#include "check.h"
#include "screen_reader_events.h"
#include "small_window.h"
#include "toolkit/buttons.h"
#include "toolkit/check_box.h"
#include "toolkit/drop_down_list.h"
#include "toolkit/field.h"
#include "toolkit/label.h"
#include "toolkit/message_box.h"
#include "toolkit/platform.h"
#include "toolkit/spinner.h"

using test::Events;
using test::HasAutomationNotifications;
using test::Object;
using test::SmallWindow;
namespace input = test::input;

namespace {

// While it lives, the toolkit's boxes come up as the program shows them
// (the tests' own hook records a box as a failure).
class RealBoxes {
public:
    RealBoxes()
    {
        tk::SetBoxHook([](const tk::BoxRequest &box) { tk::platform::ShowErrorBox(box); });
    }
    ~RealBoxes()
    {
        tk::SetBoxHook([](const tk::BoxRequest &box) {
            std::printf("box: %s: %s\n", box.title.c_str(), box.text.c_str());
            check::Record(false, __FILE__, __LINE__, "a message box came up");
        });
    }
};

struct Group {
    tk::LatchButton *buttons[3];
};

Group AddGroup(SmallWindow &w, int group, int top, bool allowAllUp = false)
{
    Group g{};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "G" + std::to_string(group) + "B" + std::to_string(i);
        g.buttons[i] = w.add<tk::LatchButton>(name, {10 + 41 * i, top, 41, 22},
                                              {.text = name, .group = group, .allowAllUp = allowAllUp, .down = i == 0});
        g.buttons[i]->OnClick = [&w, name](tk::Control *) { w.note("click " + name); };
    }
    return g;
}

std::vector<bool> Latches(const Group &g)
{
    return {g.buttons[0]->Down(), g.buttons[1]->Down(), g.buttons[2]->Down()};
}

std::vector<bool> Pressed(const Group &g)
{
    std::vector<bool> pressed;
    for (tk::LatchButton *b : g.buttons)
        pressed.push_back(Object(*b).has(STATE_SYSTEM_PRESSED));
    return pressed;
}

POINT CentreOf(const tk::Control &c)
{
    return input::Centre(tk::win32::ScreenRectOf(c));
}

}  // namespace

TEST(roles_and_states_a_screen_reader_reads)
{
    SmallWindow w;
    Group g = AddGroup(w, 1, 10);
    auto *toggle = w.add<tk::LatchButton>("T", {200, 10, 49, 41},
                                          {.text = "Бонус\nМалус", .group = 4, .allowAllUp = true, .down = true});
    auto *flat = w.add<tk::FlatButton>("F", {260, 10, 33, 22}, {.text = "1,5"});
    auto *box = w.add<tk::CheckBox>("C", {10, 40, 120, 17}, {.text = "Пільга"});
    auto *list = w.add<tk::DropDownList>("L", {10, 70, 200, 21}, {.items = {"одна особа", "дві особи", "3-5 осіб"}});
    auto *field = w.add<tk::Field>("E", {10, 100, 27, 21}, {.text = "0", .readOnly = true});
    auto *spinner = w.add<tk::Spinner>(
        "UD", {37, 100, 14, 21}, {.orientation = tk::Orientation::Vertical, .min = 0, .max = 3, .associate = "E"});
    auto *label = w.add<tk::Label>("Lb", {10, 130, 100, 13}, {.text = "Коефіцієнт"});
    CHECK(w.show());

    // The window is a window named by its caption.
    Object frame(w.handle(), OBJID_WINDOW);
    CHECK_EQ(frame.role(), static_cast<long>(ROLE_SYSTEM_WINDOW));
    CHECK_EQ(frame.name(), std::string("Win32 test"));

    // Latching buttons are toggle buttons: push buttons pressed while
    // latched; no button takes the focus.
    CHECK_EQ(Object(*g.buttons[0]).role(), static_cast<long>(ROLE_SYSTEM_PUSHBUTTON));
    CHECK_EQ(Pressed(g), (std::vector<bool>{true, false, false}));
    CHECK(Object(*toggle).has(STATE_SYSTEM_PRESSED));
    CHECK_EQ(Object(*flat).role(), static_cast<long>(ROLE_SYSTEM_PUSHBUTTON));
    CHECK(!Object(*flat).has(STATE_SYSTEM_PRESSED));
    CHECK(!Object(*flat).has(STATE_SYSTEM_FOCUSABLE));
    CHECK(!Object(*g.buttons[1]).has(STATE_SYSTEM_FOCUSABLE));
    CHECK_EQ(Object(*g.buttons[1]).name(), std::string("G1B1"));
    CHECK_EQ(Object(*g.buttons[1]).action(), std::string("Натиснути"));

    // The pressed state follows every latch: a person's click, and one set
    // from code; screen readers are told of each change.
    Events events;
    input::Click(CentreOf(*g.buttons[2]));
    CHECK_EQ(Pressed(g), (std::vector<bool>{false, false, true}));
    CHECK(events.count(EVENT_OBJECT_STATECHANGE, tk::win32::HandleOf(*g.buttons[2])) >= 1);
    CHECK(events.count(EVENT_OBJECT_STATECHANGE, tk::win32::HandleOf(*g.buttons[0])) >= 1);
    g.buttons[1]->SetDown(true);
    CHECK_EQ(Pressed(g), (std::vector<bool>{false, true, false}));
    CHECK(events.count(EVENT_OBJECT_STATECHANGE, tk::win32::HandleOf(*g.buttons[1])) >= 1);
    input::Click(CentreOf(*toggle));
    CHECK(!Object(*toggle).has(STATE_SYSTEM_PRESSED));

    // A check box is checked while ticked, by a click or from code.
    Object tick(*box);
    CHECK_EQ(tick.role(), static_cast<long>(ROLE_SYSTEM_CHECKBUTTON));
    CHECK(!tick.has(STATE_SYSTEM_CHECKED));
    CHECK(tick.has(STATE_SYSTEM_FOCUSABLE));
    input::Click(CentreOf(*box));
    CHECK(box->Checked());
    CHECK(tick.has(STATE_SYSTEM_CHECKED));
    events.clear();
    box->SetChecked(false);
    CHECK(!tick.has(STATE_SYSTEM_CHECKED));
    CHECK_EQ(events.count(EVENT_OBJECT_STATECHANGE, tk::win32::HandleOf(*box)), 1);

    // A list is a combo box with its items, collapsed until opened; its
    // value is its text.
    Object combo(*list);
    CHECK_EQ(combo.role(), static_cast<long>(ROLE_SYSTEM_COMBOBOX));
    CHECK(combo.has(STATE_SYSTEM_COLLAPSED | STATE_SYSTEM_HASPOPUP));
    CHECK_EQ(combo.children(), 3L);
    CHECK_EQ(combo.name(2), std::string("дві особи"));
    CHECK_EQ(combo.role(3), static_cast<long>(ROLE_SYSTEM_LISTITEM));
    CHECK_EQ(combo.action(), std::string("Відкрити"));
    list->SetText("дві особи");
    CHECK_EQ(combo.value(), std::string("дві особи"));
    CHECK(combo.has(STATE_SYSTEM_SELECTED, 2));
    CHECK(!combo.has(STATE_SYSTEM_SELECTED, 1));
    CHECK_EQ(Object(tk::win32::EditOf(*list)).role(), static_cast<long>(ROLE_SYSTEM_TEXT));

    // A spinner is a spin button whose value is its position, with its two
    // arrows inside; a read-only field says so.
    Object spin(*spinner);
    CHECK_EQ(spin.role(), static_cast<long>(ROLE_SYSTEM_SPINBUTTON));
    CHECK_EQ(spin.value(), std::string("0"));
    spinner->SetPosition(2);
    CHECK_EQ(spin.value(), std::string("2"));
    CHECK(events.count(EVENT_OBJECT_VALUECHANGE, tk::win32::HandleOf(*spinner)) >= 1);
    CHECK(Object(*field).has(STATE_SYSTEM_READONLY));
    CHECK_EQ(Object(*field).value(), std::string("2"));
    CHECK_EQ(Object(*label).role(), static_cast<long>(ROLE_SYSTEM_STATICTEXT));
    CHECK_EQ(Object(*label).name(), std::string("Коефіцієнт"));
}

// What changes away from the focus, and what changes in the focused field,
// is told: a field's new value, a latch, a label's new caption as its name,
// and the label's change as one message once the input is handled (an
// alert, where the system has no UI Automation notifications).
TEST(changes_are_told_to_screen_readers)
{
    SmallWindow w;
    Group g = AddGroup(w, 1, 10);
    auto *field = w.add<tk::Field>("E", {10, 40, 41, 27}, {.text = "1,5", .readOnly = true});
    auto *sum = w.add<tk::Label>("Sum", {10, 80, 60, 20}, {.text = "0,00", .announce = true});
    CHECK(w.show());
    sum->SetAccessibleName("До сплати: ", true);
    Events events;

    field->SetText("1,51");
    CHECK_EQ(events.count(EVENT_OBJECT_VALUECHANGE, tk::win32::HandleOf(*field)), 1);
    events.clear();
    field->SetText("1,51");
    CHECK_EQ(events.count(EVENT_OBJECT_VALUECHANGE, tk::win32::HandleOf(*field)), 0);

    g.buttons[1]->Click();
    CHECK(events.count(EVENT_OBJECT_STATECHANGE, tk::win32::HandleOf(*g.buttons[1])) >= 1);
    CHECK(events.count(EVENT_OBJECT_STATECHANGE, tk::win32::HandleOf(*g.buttons[0])) >= 1);

    // Several captions in one input: each is its name, the last one told.
    events.clear();
    sum->SetCaption("12,30");
    sum->SetCaption("255,00");
    CHECK_EQ(events.count(EVENT_OBJECT_NAMECHANGE, tk::win32::HandleOf(*sum)), 2);
    CHECK_EQ(Object(*sum).name(), std::string("До сплати: 255,00"));
    const std::vector<std::string> told = events.alerts();
    if (HasAutomationNotifications())
        CHECK(told.empty());
    else
        CHECK_EQ(told, std::vector<std::string>{"До сплати: 255,00"});
    // A caption that comes back to where it was before the input is no news.
    sum->SetCaption("1,00");
    sum->SetCaption("255,00");
    CHECK(events.alerts().empty());
}

TEST(names_keys_and_tips_come_from_the_toolkit)
{
    SmallWindow w;
    auto *min = w.add<tk::FlatButton>("minK2B", {10, 10, 33, 22}, {.text = "1,5"});
    auto *spinner = w.add<tk::Spinner>("UpDownK2", {50, 10, 40, 15}, {.min = -5, .max = 5});
    CHECK(w.show());
    min->SetAccessibleName("K2: мінімум ", true);
    CHECK_EQ(Object(*min).name(), std::string("K2: мінімум 1,5"));
    min->SetCaption("1,2");
    CHECK_EQ(Object(*min).name(), std::string("K2: мінімум 1,2"));
    min->SetShortcutText("Home");
    CHECK_EQ(Object(*min).shortcut(), std::string("Home"));
    min->SetHint("Home: мінімум");
    CHECK_EQ(Object(*min).help(), std::string("Home: мінімум"));

    spinner->SetArrowNames("K2: більше", "K2: менше");
    const RECT next = tk::win32::ArrowRectOf(*spinner, tk::SpinDirection::Next);
    const RECT prev = tk::win32::ArrowRectOf(*spinner, tk::SpinDirection::Prev);
    CHECK_EQ(Object(WindowFromPoint(input::Centre(next))).name(), std::string("K2: більше"));
    CHECK_EQ(Object(WindowFromPoint(input::Centre(prev))).name(), std::string("K2: менше"));
    CHECK_EQ(Object(WindowFromPoint(input::Centre(prev))).role(), static_cast<long>(ROLE_SYSTEM_PUSHBUTTON));
}

TEST(a_press_action_keeps_the_group_rule_and_reports_the_click)
{
    SmallWindow w;
    Group terms = AddGroup(w, 2, 10);
    Group any = AddGroup(w, 3, 40, true);
    auto *hidden = w.add<tk::LatchButton>("H", {200, 10, 41, 22}, {.text = "H", .group = 2});
    hidden->OnClick = [&](tk::Control *) { w.note("click H"); };
    CHECK(w.show());
    hidden->Hide();

    // The action returns before anything changes; the click runs from the
    // event loop, after the group's latch rule.
    Object b1(*terms.buttons[1]);
    CHECK_EQ(b1.act(), S_OK);
    CHECK_EQ(Latches(terms), (std::vector<bool>{true, false, false}));
    CHECK_EQ(w.noted(), 0u);
    input::Settle();
    CHECK_EQ(w.take(), std::vector<std::string>{"click G2B1"});
    CHECK_EQ(Latches(terms), (std::vector<bool>{false, true, false}));
    CHECK_EQ(Pressed(terms), (std::vector<bool>{false, true, false}));

    // The latched one of a group that keeps one down stays latched and
    // reports the click again; two actions run in the order asked.
    CHECK_EQ(b1.act(), S_OK);
    CHECK_EQ(Object(*terms.buttons[2]).act(), S_OK);
    input::Settle();
    CHECK_EQ(w.take(), (std::vector<std::string>{"click G2B1", "click G2B2"}));
    CHECK_EQ(Latches(terms), (std::vector<bool>{false, false, true}));
    int latched = 0;
    for (tk::LatchButton *b : terms.buttons)
        latched += b->Down() ? 1 : 0;
    CHECK_EQ(latched, 1);

    // Where all may be up, the latched one is released.
    CHECK_EQ(Object(*any.buttons[0]).act(), S_OK);
    input::Settle();
    CHECK_EQ(w.take(), std::vector<std::string>{"click G3B0"});
    CHECK_EQ(Latches(any), (std::vector<bool>{false, false, false}));
    CHECK(!Object(*any.buttons[0]).has(STATE_SYSTEM_PRESSED));

    // A hidden or disabled button cannot be pressed, nor one hidden after
    // the action was asked for.
    CHECK(FAILED(Object(*hidden).act()));
    terms.buttons[0]->SetEnabled(false);
    CHECK(FAILED(Object(*terms.buttons[0]).act()));
    CHECK_EQ(Object(*terms.buttons[1]).act(), S_OK);
    terms.buttons[1]->Hide();
    input::Settle();
    CHECK_EQ(w.noted(), 0u);
    CHECK_EQ(Latches(terms), (std::vector<bool>{false, false, true}));
}

TEST(an_action_whose_handler_shows_a_box_returns_at_once)
{
    SmallWindow w;
    Group g = AddGroup(w, 1, 10);
    g.buttons[1]->OnClick = [&](tk::Control *) {
        w.note("click G1B1");
        tk::MessageBox("Невірне значення", "Помилка");
        w.note("box closed");
    };
    auto *list = w.add<tk::DropDownList>("L", {10, 40, 200, 21}, {.items = {"Зона 1"}});
    list->OnChange = [&](tk::Control *) {
        w.note("change " + list->Text());
        tk::MessageBox("-1", "Помилка вибору коефіцієнтів");
    };
    CHECK(w.show());
    RealBoxes boxes;
    test::BoxReader reader;

    CHECK_EQ(Object(*g.buttons[1]).act(), S_OK);
    CHECK_EQ(reader.read(), 0);
    CHECK_EQ(w.noted(), 0u);
    CHECK(input::WaitUntil([&] { return w.noted() == 2; }));
    CHECK_EQ(reader.read(), 1);
    CHECK_EQ(w.take(), (std::vector<std::string>{"click G1B1", "box closed"}));
    CHECK_EQ(Latches(g), (std::vector<bool>{false, true, false}));

    CHECK_EQ(Object(*list).set(L"Зона 1"), S_OK);
    CHECK_EQ(reader.read(), 1);
    CHECK(input::WaitUntil([&] { return reader.read() == 2 && w.noted() == 1; }));
    CHECK_EQ(w.take(), std::vector<std::string>{"change Зона 1"});

    // What a screen reader asks while a box holds the window does nothing,
    // as a click on the window behind the box does nothing.
    CHECK_EQ(Object(*g.buttons[1]).act(), S_OK);
    CHECK_EQ(Object(*g.buttons[2]).act(), S_OK);
    CHECK(input::WaitUntil([&] { return reader.read() == 3 && w.noted() == 2; }));
    input::Settle();
    CHECK_EQ(w.take(), (std::vector<std::string>{"click G1B1", "box closed"}));
    CHECK_EQ(Latches(g), (std::vector<bool>{false, true, false}));
}

TEST(a_check_box_action_is_its_space_bar)
{
    SmallWindow w;
    auto *box = w.add<tk::CheckBox>("Pension", {10, 10, 200, 17}, {.text = "Пільга 50%"});
    box->OnClick = [&](tk::Control *) { w.note(box->Checked() ? "click, ticked" : "click, unticked"); };
    box->OnMouseUp = [&](tk::Control *, const tk::MouseArgs &) { w.note("mouse-up"); };
    box->OnKeyToggle = [&](tk::Control *) { w.note("key toggle"); };
    CHECK(w.show());

    Object tick(*box);
    CHECK_EQ(tick.action(), std::string("Позначити"));
    CHECK_EQ(tick.act(), S_OK);
    CHECK(!box->Checked());
    input::Settle();
    CHECK_EQ(w.take(), (std::vector<std::string>{"click, ticked", "key toggle"}));
    CHECK(tick.has(STATE_SYSTEM_CHECKED));
    CHECK_EQ(tick.action(), std::string("Зняти позначку"));

    // The same as the space bar itself gives.
    SetFocus(tk::win32::HandleOf(*box));
    input::Key(VK_SPACE);
    CHECK_EQ(w.take(), (std::vector<std::string>{"click, unticked", "key toggle"}));
    CHECK(!tick.has(STATE_SYSTEM_CHECKED));
}

TEST(a_list_value_set_from_outside_is_an_edit)
{
    SmallWindow w;
    auto *list =
        w.add<tk::DropDownList>("K2_CB", {10, 10, 300, 21}, {.items = {"Зона 1     м. Київ", "Зона 2", "Зона 3"}});
    list->OnChange = [&](tk::Control *) { w.note("change " + list->Text()); };
    auto *coefficient = w.add<tk::Field>("EK2", {10, 40, 41, 27}, {.text = "0,0", .readOnly = true});
    auto *typed = w.add<tk::Field>("KlassNewE", {60, 40, 41, 21}, {.text = "3"});
    CHECK(w.show());

    Object combo(*list);
    CHECK_EQ(combo.set(L"зона 2"), S_OK);
    CHECK_EQ(list->Text(), std::string());
    CHECK_EQ(w.noted(), 0u);
    input::Settle();
    CHECK_EQ(list->Text(), std::string("зона 2"));
    CHECK_EQ(w.take(), std::vector<std::string>{"change зона 2"});
    CHECK_EQ(combo.value(), std::string("зона 2"));
    CHECK(combo.has(STATE_SYSTEM_SELECTED, 2));

    // A text that matches no item is an edit all the same; so is an empty one.
    CHECK_EQ(combo.set(L"Зона 9"), S_OK);
    CHECK_EQ(combo.set(L""), S_OK);
    input::Settle();
    CHECK_EQ(w.take(), (std::vector<std::string>{"change Зона 9", "change "}));

    // Choosing an item takes its whole text.
    CHECK_EQ(combo.act(1), S_OK);
    input::Settle();
    CHECK_EQ(w.take(), std::vector<std::string>{"change Зона 1     м. Київ"});

    // The default action opens and closes the items, and reports nothing.
    CHECK_EQ(combo.act(), S_OK);
    CHECK(tk::win32::PopupOf(*list) != nullptr);
    CHECK(combo.has(STATE_SYSTEM_EXPANDED));
    CHECK(!combo.has(STATE_SYSTEM_INVISIBLE, 2));
    CHECK_EQ(combo.action(), std::string("Закрити"));
    CHECK_EQ(combo.act(), S_OK);
    CHECK(tk::win32::PopupOf(*list) == nullptr);
    CHECK(combo.has(STATE_SYSTEM_COLLAPSED));
    input::Settle();
    CHECK_EQ(w.noted(), 0u);

    // A disabled list takes nothing.
    list->SetEnabled(false);
    CHECK(FAILED(combo.set(L"Зона 3")));
    CHECK(FAILED(combo.act()));
    input::Settle();
    CHECK_EQ(list->Text(), std::string("Зона 1     м. Київ"));
    CHECK_EQ(w.noted(), 0u);

    // A field the user cannot edit cannot be set from outside; one they can
    // edit can.
    CHECK_EQ(Object(*coefficient).set(L"9,9"), E_ACCESSDENIED);
    CHECK_EQ(coefficient->Text(), std::string("0,0"));
    CHECK_EQ(Object(*typed).set(L"M"), S_OK);
    CHECK_EQ(typed->Text(), std::string("M"));
}

TEST(spinner_arrows_and_values_step_as_clicks)
{
    SmallWindow w;
    auto *field = w.add<tk::Field>("VuplatuE", {10, 10, 27, 21}, {.text = "0", .readOnly = true});
    auto *spinner =
        w.add<tk::Spinner>("VuplatuUD", {37, 10, 14, 21},
                           {.orientation = tk::Orientation::Vertical, .min = 0, .max = 3, .associate = "VuplatuE"});
    spinner->OnClick = [&](tk::Control *, tk::SpinDirection d) {
        w.note(std::string(d == tk::SpinDirection::Next ? "next " : "prev ") + field->Text());
    };
    CHECK(w.show());
    Object up(WindowFromPoint(input::Centre(tk::win32::ArrowRectOf(*spinner, tk::SpinDirection::Next))));
    Object down(WindowFromPoint(input::Centre(tk::win32::ArrowRectOf(*spinner, tk::SpinDirection::Prev))));
    Object spin(*spinner);

    CHECK_EQ(up.act(), S_OK);
    CHECK_EQ(spinner->Position(), 0);
    input::Settle();
    CHECK_EQ(w.take(), std::vector<std::string>{"next 1"});
    CHECK_EQ(spin.value(), std::string("1"));

    // A value is reached one click at a time, and never passes an end.
    CHECK_EQ(spin.set(L"3"), S_OK);
    input::Settle();
    CHECK_EQ(w.take(), (std::vector<std::string>{"next 2", "next 3"}));
    CHECK_EQ(up.act(), S_OK);
    CHECK_EQ(spin.set(L"7"), S_OK);
    input::Settle();
    CHECK_EQ(w.noted(), 0u);
    CHECK_EQ(spin.set(L"-4"), S_OK);
    input::Settle();
    CHECK_EQ(w.take(), (std::vector<std::string>{"prev 2", "prev 1", "prev 0"}));
    CHECK_EQ(spin.set(L"два"), E_INVALIDARG);
    CHECK_EQ(down.act(), S_OK);
    input::Settle();
    CHECK_EQ(w.noted(), 0u);
    CHECK_EQ(field->Text(), std::string("0"));
}

TEST(field_keys_work_the_spinner_and_the_range_buttons)
{
    SmallWindow w;
    auto *field = w.add<tk::Field>("EK2", {10, 10, 41, 27}, {.text = "1,5", .readOnly = true});
    auto *min = w.add<tk::FlatButton>("minK2B", {60, 10, 33, 22}, {.text = "1,5"});
    auto *max = w.add<tk::FlatButton>("maxK2B", {100, 10, 33, 22}, {.text = "1,8"});
    auto *spinner = w.add<tk::Spinner>("UpDownK2", {10, 40, 40, 15}, {.min = -32768, .max = 32767});
    min->OnClick = [&](tk::Control *) { w.note("min"); };
    max->OnClick = [&](tk::Control *) { w.note("max"); };
    spinner->OnClick = [&](tk::Control *, tk::SpinDirection d) {
        w.note(d == tk::SpinDirection::Next ? "next" : "prev");
    };
    field->SetSpinner(spinner);
    field->SetEndButtons(min, max);
    CHECK(w.show());
    SetFocus(tk::win32::HandleOf(*field));

    input::Key(VK_UP);
    input::Key(VK_DOWN);
    input::Key(VK_END);
    input::Key(VK_HOME);
    CHECK_EQ(w.take(), (std::vector<std::string>{"next", "prev", "max", "min"}));
    CHECK_EQ(spinner->Position(), 0);

    // With a modifier the keys stay the text box's own (Shift+End selects).
    input::Key(VK_END, false, true);
    CHECK_EQ(w.noted(), 0u);
    DWORD from = 1, to = 0;
    SendMessageW(tk::win32::HandleOf(*field), EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                 reinterpret_cast<LPARAM>(&to));
    CHECK_EQ(to, 3u);

    // Hidden range buttons and spinner are not reached.
    min->Hide();
    max->Hide();
    spinner->Hide();
    input::Key(VK_UP);
    input::Key(VK_HOME);
    input::Key(VK_END);
    CHECK_EQ(w.noted(), 0u);
    CHECK(GetFocus() == tk::win32::HandleOf(*field));
}

TEST(ctrl_digits_and_page_keys_reach_the_window_shortcuts)
{
    SmallWindow w;
    auto *list = w.add<tk::DropDownList>("K1_CB", {10, 10, 200, 21}, {.items = {"a", "b"}});
    auto *field = w.add<tk::Field>("EK1", {10, 40, 41, 27}, {.text = "0,0", .readOnly = true});
    std::vector<std::string> fired;
    using Named = tk::KeyChord::Named;
    w.window().AddShortcut({'1', false}, false, [&] { fired.push_back("Ctrl+1"); });
    w.window().AddShortcut({'3', false}, false, [&] { fired.push_back("Ctrl+3"); });
    w.window().AddShortcut({0, false, Named::PageDown}, false, [&] { fired.push_back("Ctrl+PageDown"); });
    w.window().AddShortcut({0, true, Named::PageUp}, false, [&] { fired.push_back("Ctrl+Shift+PageUp"); });
    w.window().AddShortcut({'B', true}, false, [&] { fired.push_back("Ctrl+Shift+B"); });
    CHECK(w.show());

    SetFocus(tk::win32::EditOf(*list));
    input::CtrlKey('1');
    input::CtrlKey(VK_NUMPAD3);
    input::CtrlKey(VK_NEXT);
    SetFocus(tk::win32::HandleOf(*field));
    input::CtrlKey(VK_PRIOR, true);
    input::CtrlKey('B', true);
    // Keys that no shortcut takes do nothing of the window's.
    input::CtrlKey('2');
    input::CtrlKey(VK_PRIOR);
    CHECK_EQ(fired,
             (std::vector<std::string>{"Ctrl+1", "Ctrl+3", "Ctrl+PageDown", "Ctrl+Shift+PageUp", "Ctrl+Shift+B"}));
    CHECK_EQ(list->Text(), std::string());
    CHECK(GetFocus() == tk::win32::HandleOf(*field));
}
