// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Contract term, property liability limit and multi-contract discount.
#include "toolkit/calendar.h"
#include "window/Tarvik_u1.h"

// Every term click sets the discount back to 0 %, the limit back to 25 500
// and, from 2006 on, the bonus-malus panel back to its defaults.
void TForm1::TermClick(bool bonusMalusOn)
{
    int year, month, day;
    tk::DecodeDate(tk::Date(), year, month, day);
    if (year > 2005) {
        BMEnabB->SetEnabled(bonusMalusOn);
        BMEnabB->SetDown(bonusMalusOn);
        BM_ShowHide(true);
    }

    ManyDogB0->SetDown(true);

    // K2 must be looked up again when the limit it was taken for is undone.
    const bool limitRestored = !Lim25B->Down();
    Lim25B->SetDown(true);
    Lim50B->SetDown(false);
    Lim75B->SetDown(false);
    Lim25B->SetEnabled(true);
    ApplyOfferRule();

    ChangedK7 = true;
    if (limitRestored)
        ChangedK2 = true;
    Vuborka();
}

void TForm1::SB0Click(tk::Control *)
{
    TermClick(false);
}
void TForm1::SB7Click(tk::Control *)
{
    TermClick(true);
}
void TForm1::SB12Click(tk::Control *)
{
    TermClick(true);
}

void TForm1::Lim50BClick(tk::Control *)
{
    ChangedK2 = true;
    Vuborka();
}

void TForm1::ManyDogB1Click(tk::Control *)
{
    Rozrah();
}

void TForm1::ShowDiscountRow(bool show)
{
    tk::Control *const row[] = {ManyDogL, ManyDogL2, ManyDogB0, ManyDogB1, ManyDogB2, ManyDogB3};
    for (tk::Control *c : row)
        c->SetVisible(show);
}

void TForm1::ApplyOfferRule()
{
    const bool twelveMonths = SB12->Down();
    const bool granted = Pension->Checked();
    ShowDiscountRow(twelveMonths && !Tip2->Down() && !granted);
    Lim50B->SetEnabled(twelveMonths && !granted);
    Lim75B->SetEnabled(twelveMonths && !granted);
}
