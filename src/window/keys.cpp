// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Keys for every button. The buttons take no focus and stay out of the tab
// order, so each of them is reached by a shortcut of the window or by a key
// in the field beside it, and each key acts exactly as a click on the button
// it reaches: a hidden or disabled button, or none at the end of a row, is
// not clicked. Each button names its keys in its tip and to screen readers.
#include <string>
#include <vector>

#include "toolkit/number_text.h"
#include "window/Tarvik_u1.h"

namespace {

using Named = tk::KeyChord::Named;

void Announce(tk::Control *control, const std::string &keys, const std::string &tip)
{
    control->SetShortcutText(keys);
    control->SetHint(tip);
}

// What a screen reader is told of a latching button's key: the button it
// latched (the switch's new state), or that it could not be pressed. WHAT
// names the row.
void TellOfKey(tk::LatchButton *button, const std::string &what)
{
    const std::string name = button->AccessibleName();
    std::string told = what + (name.empty() ? button->Caption() : name);
    if (!button->Visible() || !button->Enabled())
        told += ": недоступно";
    else if (button->GroupIndex() > 0 && button->Owner().Group(button->GroupIndex()).size() == 1)
        told += button->Down() ? ": увімкнено" : ": вимкнено";
    button->Owner().Announcements().Done(button, told);
}

// A latching button's key: the click, then what it did.
void PressByKey(tk::LatchButton *button, const std::string &what)
{
    button->Click();
    TellOfKey(button, what);
}

const char kTerm[] = "Строк дії договору: ";

// The tips name the keys in Ukrainian, as a screen reader names them when
// they are pressed; a button's tip also names the key as it is labelled.
const std::string kUpDown = "Вгору, вниз";

}  // namespace

// The term's latched button moved by BY along the row, clicked.
void TForm1::StepTerm(int by)
{
    const std::vector<tk::LatchButton *> terms = Group(SB0->GroupIndex());
    for (std::size_t i = 0; i < terms.size(); ++i) {
        if (!terms[i]->Down())
            continue;
        const std::size_t next = i + static_cast<std::size_t>(by);
        // At an end of the row the term stays, and is told again.
        if (next < terms.size())
            PressByKey(terms[next], kTerm);
        else
            TellOfKey(terms[i], kTerm);
        return;
    }
}

void TForm1::BindKeys()
{
    // Ctrl and a digit of the main row: the contract type, the property
    // limit and the discount, one digit a button, left to right.
    struct Direct {
        tk::LatchButton *button;
        char digit;
        const char *what;
    };
    const char *const limit = "Ліміт по майну: ";
    const char *const discount = "Договорів одночасно: ";
    const Direct direct[] = {{Tip1, '1', ""},
                             {Tip2, '2', ""},
                             {Tip3, '3', ""},
                             {Lim25B, '4', limit},
                             {Lim50B, '5', limit},
                             {Lim75B, '6', limit},
                             {ManyDogB0, '7', discount},
                             {ManyDogB1, '8', discount},
                             {ManyDogB2, '9', discount},
                             {ManyDogB3, '0', discount}};
    for (const Direct &d : direct) {
        tk::LatchButton *button = d.button;
        const std::string what = d.what;
        AddShortcut({.letter = d.digit}, false, [button, what] { PressByKey(button, what); });
        Announce(button, std::string("Ctrl+") + d.digit, std::string("Ctrl+") + d.digit);
    }

    // The term: a shorter or a longer one than the latched.
    AddShortcut({.named = Named::PageUp}, false, [this] { StepTerm(-1); });
    AddShortcut({.named = Named::PageDown}, false, [this] { StepTerm(+1); });
    for (tk::LatchButton *term : Group(SB0->GroupIndex()))
        Announce(term, "Ctrl+PageUp, Ctrl+PageDown", "Ctrl+PageUp: коротший строк\nCtrl+PageDown: довший строк");

    AddShortcut({.letter = 'B'}, false, [this] { PressByKey(BMEnabB, ""); });
    Announce(BMEnabB, "Ctrl+B", "Ctrl+B: увімкнути або вимкнути Бонус-Малус");

    // In a coefficient field with a range: up and down step it as the
    // spinner's arrows do, Home and End set the range's ends.
    struct Row {
        tk::Field *field;
        tk::FlatButton *minB, *maxB;
        tk::Spinner *spinner;
    };
    const Row rows[] = {{EK2, minK2B, maxK2B, UpDownK2},
                        {EK3, minK3B, maxK3B, UpDownK3},
                        {EK4, minK4B, maxK4B, UpDownK4},
                        {EK5, minK5B, maxK5B, UpDownK5}};
    for (const Row &r : rows) {
        r.field->SetSpinner(r.spinner);
        r.field->SetEndButtons(r.minB, r.maxB);
        const std::string in = " у полі " + r.field->AccessibleName();
        Announce(r.minB, "Home", "На початок (Home)" + in);
        Announce(r.maxB, "End", "У кінець (End)" + in);
        Announce(r.spinner, "Up, Down", kUpDown + in + ": крок " + tk::WithDecimalSeparator("0,01"));
        r.field->SetHint(kUpDown + ": крок " + tk::WithDecimalSeparator("0,01") +
                         "\nНа початок: мінімум, у кінець: максимум");
    }
    Announce(VuplatuUD, "Up, Down", kUpDown + " у полі кількості виплат");
}
