// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "random_user.h"

#include "toolkit/buttons.h"
#include "toolkit/check_box.h"
#include "toolkit/drop_down_list.h"
#include "toolkit/spinner.h"
#include "toolkit/window.h"

namespace bench {

// Draws random actions that a window allows at that moment and carries them out through the script
// driver. Next rolls for a kind, gathers the visible and enabled controls that suit it and chooses
// one; ListAction adds the item or text for a list. Perform then switches on the kind and casts
// the control to the matching type. Every draw goes through Below and one seeded generator, so
// adding, removing or reordering draws changes all later actions.
const char *NameOf(ActionKind kind)
{
    switch (kind) {
    case ActionKind::Click: return "click";
    case ActionKind::Press: return "press";
    case ActionKind::RightClick: return "rclick";
    case ActionKind::Key: return "key";
    case ActionKind::Pick: return "pick";
    case ActionKind::Paste: return "paste";
    case ActionKind::Type: return "type";
    case ActionKind::Arrow: return "arrow";
    }
    return "?";
}

RandomUser::RandomUser(tk::Window &window, unsigned seed) : window_(window), random_(seed) {}

// Both bounds of the distribution are inclusive, hence n - 1: Below(4) gives 0 to 3. n must be at
// least 1.
int RandomUser::Below(int n)
{
    return std::uniform_int_distribution<int>(0, n - 1)(random_);
}

// Collected afresh on each call, since an earlier action may have shown, hidden or disabled
// controls. The dynamic_cast also accepts classes derived from Kind.
template <class Kind>
std::vector<tk::Control *> RandomUser::Usable() const
{
    std::vector<tk::Control *> usable;
    for (const auto &control : window_.Controls())
        if (dynamic_cast<Kind *>(control.get()) && control->Visible() && control->Enabled())
            usable.push_back(control.get());
    return usable;
}

// Returns null for an empty list without using up a random number; Next takes that as a sign to
// roll again.
tk::Control *RandomUser::OneOf(const std::vector<tk::Control *> &controls)
{
    return controls.empty() ? nullptr : controls[std::size_t(Below(int(controls.size())))];
}

std::string RandomUser::TextFor(const std::vector<std::string> &items)
{
    // One time in eight the text is deliberately not taken from the items. With no items the test
    // short-circuits and that draw is skipped.
    if (items.empty() || Below(8) == 0)
        return Below(2) == 0 ? "x" : "Ж1";
    const std::string &item = items[std::size_t(Below(int(items.size())))];
    // Prefixes are cut at whole characters: UTF-8 continuation bytes are 10xxxxxx.
    std::vector<std::size_t> cuts;
    // Collects the byte offset after each character. For "Ж1", three bytes long, offset 1 falls
    // inside the first letter and is skipped, which leaves the cuts 2 and 3.
    for (std::size_t i = 1; i <= item.size(); ++i)
        if (i == item.size() || (static_cast<unsigned char>(item[i]) & 0xC0) != 0x80)
            cuts.push_back(i);
    // Takes one to five characters, or fewer when the item is shorter. The item must not be empty,
    // as there would be no cut to choose from.
    const std::size_t chars = std::size_t(1 + Below(std::min<int>(5, int(cuts.size()))));
    return item.substr(0, cuts[chars - 1]);
}

// The list must be a non-null DropDownList, because the cast is unchecked. Rolls 0 and 1 pick, 2
// pastes and 3 types; a pick from an empty list falls through to typing.
Action RandomUser::ListAction(tk::Control *list, int roll)
{
    auto &l = static_cast<tk::DropDownList &>(*list);
    std::vector<std::string> items;
    for (int i = 0; i < l.Items().Count(); ++i)
        items.push_back(l.Items()[i]);
    Action a;
    a.control = list;
    if (roll < 2 && !items.empty()) {
        a.kind = ActionKind::Pick;
        a.index = Below(int(items.size()));
    } else if (roll == 2) {
        a.kind = ActionKind::Paste;
        // Of six outcomes, 0 pastes an empty text, 1 a prefix or a foreign text, and 2 to 5 a
        // whole item.
        const int what = Below(6);
        a.text = what == 0       ? std::string()
                 : what == 1     ? TextFor(items)
                 : items.empty() ? ""
                                 : items[std::size_t(Below(int(items.size())))];
    } else {
        a.kind = ActionKind::Type;
        a.text = TextFor(items);
    }
    return a;
}

Action RandomUser::NextListChange()
{
    return ListAction(OneOf(Usable<tk::DropDownList>()), Below(4));
}

Action RandomUser::Next()
{
    // Repeats until the drawn kind finds a control, so at least one kind must have a usable one
    // for the loop to end.
    for (;;) {
        const int roll = Below(100);
        Action a;
        // The limits are cumulative: 45 in 100 are clicks, 4 presses or right clicks, 15 arrows, 8
        // keys and the remaining 28 list actions.
        if (roll < 45) {
            a.kind = ActionKind::Click;
            a.control = OneOf(Usable<tk::ButtonBase>());
            // One click in five goes to a check box instead. If none is usable the control becomes
            // null and the whole action is rolled again.
            if (Below(5) == 0)
                a.control = OneOf(Usable<tk::CheckBox>());
        } else if (roll < 49) {
            a.kind = Below(2) == 0 ? ActionKind::Press : ActionKind::RightClick;
            a.control = OneOf(Usable<tk::ButtonBase>());
        } else if (roll < 64) {
            a.kind = ActionKind::Arrow;
            a.control = OneOf(Usable<tk::Spinner>());
            a.direction = Below(2) == 0 ? tk::SpinDirection::Next : tk::SpinDirection::Prev;
        } else if (roll < 72) {
            a.kind = ActionKind::Key;
            if (Below(2) == 0) {
                a.control = OneOf(Usable<tk::CheckBox>());
                a.key = driver::Key::Space;
            } else {
                a.control = OneOf(Usable<tk::DropDownList>());
                a.key = Below(2) == 0 ? driver::Key::Up : driver::Key::Down;
            }
        } else if (tk::Control *list = OneOf(Usable<tk::DropDownList>())) {
            // Picks twice as often as pastes or types, as in NextListChange.
            a = ListAction(list, Below(4));
        }
        if (a.control)
            return a;
    }
}

// The casts are unchecked and rely on how actions are built: Pick, Paste and Type must carry a
// DropDownList, and Arrow a Spinner. The control must not be null.
void Perform(const Action &a)
{
    switch (a.kind) {
    case ActionKind::Click: driver::Click(*a.control); break;
    case ActionKind::Press: driver::Press(*a.control); break;
    case ActionKind::RightClick: driver::RightClick(*a.control); break;
    case ActionKind::Key: driver::KeyStroke(*a.control, a.key); break;
    case ActionKind::Pick: driver::Pick(static_cast<tk::DropDownList &>(*a.control), a.index); break;
    case ActionKind::Paste: driver::Paste(static_cast<tk::DropDownList &>(*a.control), a.text); break;
    case ActionKind::Type: driver::Type(static_cast<tk::DropDownList &>(*a.control), a.text); break;
    case ActionKind::Arrow: driver::Arrow(static_cast<tk::Spinner &>(*a.control), a.direction); break;
    }
}

}  // namespace bench
