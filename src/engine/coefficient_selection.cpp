// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Coefficient selection: the window's choices become coefficient values.
#include "tariff/tariff_tables.h"
#include "toolkit/message_box.h"
#include "toolkit/number_text.h"
#include "window/Tarvik_u1.h"

using tk::FloatToStr;

void TForm1::K1_CBChange(tk::Control *)
{
    ChangedK1 = true;
    Vuborka();
}

void TForm1::K2_CBChange(tk::Control *)
{
    ChangedK2 = true;
    Vuborka();
}

void TForm1::K3_CBChange(tk::Control *)
{
    ChangedK3 = true;
    Vuborka();
}

void TForm1::K4_CBChange(tk::Control *)
{
    ChangedK4 = true;
    Vuborka();
}

void TForm1::K5_CBChange(tk::Control *)
{
    ChangedK5 = true;
    Vuborka();
}

void TForm1::K6_CBChange(tk::Control *)
{
    ChangedK6 = true;
    Vuborka();
}

int TForm1::TipIndex() const
{
    // Tested in this order, so that the last button found down wins.
    int tip = 0;
    if (Tip1->Down())
        tip = 0;
    if (Tip2->Down())
        tip = 1;
    if (Tip3->Down())
        tip = 2;
    return tip;
}

int TForm1::ChoiceIndex(const tk::DropDownList *list)
{
    return list->Items().IndexOf(list->Text());
}

void TForm1::ShowRangeControls(bool show, tk::FlatButton *minB, tk::FlatButton *maxB, tk::Spinner *spinner)
{
    if (show) {
        minB->Show();
        maxB->Show();
        spinner->SetPosition(0);
        spinner->Show();
    } else {
        minB->Hide();
        maxB->Hide();
        spinner->Hide();
    }
}

void TForm1::WriteRange(const Range &range, tk::FlatButton *minB, tk::FlatButton *maxB, tk::Field *field)
{
    minB->SetCaption(FloatToStr(range.min));
    maxB->SetCaption(FloatToStr(range.max));
    field->SetText(FloatToStr(range.min));
}

void TForm1::UntickBenefit()
{
    Pension->SetChecked(false);
    Pension->SetFontColor(tk::clBlack);
    // Up to the window: what it offers follows the benefit's tick, a rule of the window's, not of selection.
    ApplyOfferRule();
}

void TForm1::Vuborka()
{
    const int tip = TipIndex();

    if (ChangedK1) {
        const int i = ChoiceIndex(K1_CB);
        EK1->SetText(FloatToStr(i != -1 ? TabK1[tip][i] : 0));
        // The benefit is for categories A1 to B3 only.
        if (i < 0 || i > 4)
            UntickBenefit();
        ChangedK1 = false;
    }

    if (ChangedK2) {
        const int i = ChoiceIndex(K2_CB);
        Range range;
        if (i != -1)
            range = {TabK2[tip][0][i], TabK2[tip][1][i]};
        // K2's ends are never compared: every zone shows its range controls.
        ShowRangeControls(i != -1, minK2B, maxK2B, UpDownK2);
        if (i != -1) {
            // A raised limit gives one value, whatever the contract type.
            if (Lim50B->Down()) {
                ShowRangeControls(false, minK2B, maxK2B, UpDownK2);
                range.min = TabK2Lim50[i];
            }
            if (Lim75B->Down()) {
                ShowRangeControls(false, minK2B, maxK2B, UpDownK2);
                range.min = TabK2Lim75[i];
            }
        }
        WriteRange(range, minK2B, maxK2B, EK2);
        ChangedK2 = false;
    }

    if (ChangedK3) {
        const int i = ChoiceIndex(K3_CB);
        Range range;
        if (i != -1)
            range = {TabK3[tip][0][i], TabK3[tip][1][i]};
        const bool ranged = i != -1 && range.min != range.max;
        ShowRangeControls(ranged, minK3B, maxK3B, UpDownK3);
        if (ranged)
            EK3->SetFontColor(tk::clBlack);
        if (range.min == -1) {
            EK3->SetFontColor(tk::clRed);
            EK3->SetText("-1");
            tk::MessageBox("Для вибраного Типу договора коефіцієнт К3 існує тільки для фізичних осіб",
                           "Помилка вибору К3");
        }
        WriteRange(range, minK3B, maxK3B, EK3);
        // The benefit is for natural persons only.
        if (i != 1)
            UntickBenefit();
        ChangedK3 = false;
    }

    if (ChangedK4) {
        const int i = ChoiceIndex(K4_CB);
        Range range;
        if (i != -1)
            range = {TabK4[tip][0][i], TabK4[tip][1][i]};
        ShowRangeControls(i != -1 && range.min != range.max, minK4B, maxK4B, UpDownK4);
        WriteRange(range, minK4B, maxK4B, EK4);
        ChangedK4 = false;
    }

    if (ChangedK5) {
        const int i = ChoiceIndex(K5_CB);
        Range range;
        // Type I offers no choice of persons: its emptied list means one factor of 1.
        if (i == -1 && tip == 0)
            range.min = 1;
        if (i != -1) {
            if (tip == 0)
                range = {TabK5[0][i], TabK5[0][i]};
            else if (tip == 1)
                range = {TabK5[1][i], TabK5[1][i]};
            else
                range = {TabK5[2][i], TabK5[3][i]};
        }
        ShowRangeControls(i != -1 && range.min != range.max, minK5B, maxK5B, UpDownK5);
        WriteRange(range, minK5B, maxK5B, EK5);
        // The benefit is for a contract that names one person only.
        if (i != 0)
            UntickBenefit();
        ChangedK5 = false;
    }

    if (ChangedK6) {
        const int i = ChoiceIndex(K6_CB);
        if (i != -1)
            EK6->SetText(FloatToStr(TabK6[tip][i]));
        ChangedK6 = false;
    }

    if (ChangedK7) {
        const tk::LatchButton *terms[] = {SB0, SB1, SB2, SB3, SB4, SB5, SB6, SB7, SB8, SB9, SB10, SB11, SB12};
        int term = 0;
        for (int n = 0; n < 13; ++n)
            if (terms[n]->Down())
                term = n;
        EK7->SetText(FloatToStr(TabK7[term]));
        ChangedK7 = false;
    }

    Rozrah();
}
