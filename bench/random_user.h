// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A person at the calculator, acting at random: each action is one that the
// window allows at that moment (its control shown and enabled), made with the
// script driver's real input events.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "driver/actions.h"
#include "toolkit/control.h"

namespace tk {
class Window;
}

namespace bench {

enum class ActionKind { Click, Press, RightClick, Key, Pick, Paste, Type, Arrow };
inline constexpr int kActionKinds = 8;
const char *NameOf(ActionKind kind);

struct Action {
    ActionKind kind = ActionKind::Click;
    tk::Control *control = nullptr;
    int index = 0;     // Pick: the item
    std::string text;  // Paste, Type
    driver::Key key = driver::Key::Space;
    tk::SpinDirection direction = tk::SpinDirection::Next;
};

class RandomUser {
public:
    RandomUser(tk::Window &window, unsigned seed);

    // Any action: clicks, presses, keys, picks, pastes, types and arrows.
    Action Next();
    // A pick, paste or type on one of the lists: one or more list changes.
    Action NextListChange();

    // A random prefix of one of the items, or a text that is no item at all.
    std::string TextFor(const std::vector<std::string> &items);
    int Below(int n);

private:
    template <class Kind>
    std::vector<tk::Control *> Usable() const;
    tk::Control *OneOf(const std::vector<tk::Control *> &controls);
    Action ListAction(tk::Control *list, int roll);

    tk::Window &window_;
    std::mt19937 random_;
};

void Perform(const Action &action);

}  // namespace bench
