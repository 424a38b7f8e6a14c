// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Contract type and vehicle category.
#include "tariff/tariff_tables.h"
#include "toolkit/number_text.h"
#include "window/Tarvik_u1.h"

void TForm1::Tip1Click(tk::Control *)
{
    ManyDogB0->SetDown(true);
    ManyDogB1->SetDown(false);
    ManyDogB2->SetDown(false);
    ManyDogB3->SetDown(false);

    if (Tip1->Down()) {
        K5_CB->SetText("");
        K5_CB->SetEnabled(false);
        HideK1();
        ChangedK1 = true;
        Pension->SetChecked(false);
        Pension->Hide();
    }
    if (Tip2->Down()) {
        K5_CB->SetText(K5_CB->Items()[0]);
        K5_CB->SetEnabled(false);
        EK1->SetText("1");
        ShowK1();
        ChangedK1 = false;
        Pension->SetChecked(false);
        Pension->Hide();
    }
    if (Tip3->Down()) {
        K5_CB->SetText("");
        K5_CB->SetEnabled(true);
        HideK1();
        ChangedK1 = true;
        Pension->Show();
    }
    if (!Tip3->Down()) {
        Pension->SetChecked(false);
        Pension->SetFontColor(tk::clBlack);
    }
    ApplyOfferRule();

    ChangedK2 = ChangedK3 = ChangedK4 = ChangedK5 = ChangedK6 = ChangedK7 = true;
    Vuborka();
}

// Unticking a ticked box reports its click, so K1AClick runs once for each
// box that was ticked, each time with the boxes after it still ticked.
void TForm1::HideK1()
{
    for (tk::CheckBox *box : {K1A, K1B, K1C, K1D, K1E, K1F})
        box->Hide();
    for (tk::CheckBox *box : {K1A, K1B, K1C, K1D, K1E, K1F})
        box->SetChecked(false);
    K1_CB->Show();
}

void TForm1::ShowK1()
{
    if (Tip2->Down()) {
        for (tk::CheckBox *box : {K1A, K1B, K1C, K1D, K1E, K1F})
            box->Show();
        K1_CB->Hide();
    } else {
        for (tk::CheckBox *box : {K1A, K1B, K1C, K1D, K1E, K1F})
            box->Hide();
        K1_CB->Show();
    }
}

void TForm1::K1AClick(tk::Control *)
{
    // The boxes are tested in rising order of K1, so the largest ticked value wins.
    if (K1F->Checked())
        EK1->SetText(tk::FloatToStr(TabK1[1][11]));
    if (K1A->Checked())
        EK1->SetText(tk::FloatToStr(TabK1[1][0]));
    if (K1E->Checked())
        EK1->SetText(tk::FloatToStr(TabK1[1][10]));
    if (K1B->Checked())
        EK1->SetText(tk::FloatToStr(TabK1[1][2]));
    if (K1C->Checked())
        EK1->SetText(tk::FloatToStr(TabK1[1][6]));
    if (K1D->Checked())
        EK1->SetText(tk::FloatToStr(TabK1[1][8]));
    if (!K1A->Checked() && !K1B->Checked() && !K1C->Checked() && !K1D->Checked() && !K1E->Checked() && !K1F->Checked())
        EK1->SetText("1");
    Rozrah();
}
