// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Coefficient selection: the window's choices become coefficient values.
#include <optional>

#include "tariff/tariff_lookup.h"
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

void TForm1::WriteRange(const tariff::Range &range, tk::FlatButton *minB, tk::FlatButton *maxB, tk::Field *field)
{
    minB->SetCaption(FloatToStr(range.min));
    maxB->SetCaption(FloatToStr(range.max));
    field->SetText(FloatToStr(range.min));
}

tariff::Limit TForm1::LatchedLimit() const
{
    // Tested in this order, so that the last button found down wins.
    tariff::Limit limit = tariff::Limit::Limit25500;
    if (Lim50B->Down())
        limit = tariff::Limit::Limit50000;
    if (Lim75B->Down())
        limit = tariff::Limit::Limit75000;
    return limit;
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
    const tariff::Limit limit = LatchedLimit();

    if (ChangedK1) {
        const int i = ChoiceIndex(K1_CB);
        EK1->SetText(FloatToStr(tariff::K1Value(tip, i)));
        // The benefit is for categories A1 to B3 only.
        if (i < 0 || i > 4)
            UntickBenefit();
        ChangedK1 = false;
    }

    // K2 to K5: the choice's range from the tariff, the field at its start,
    // the ends on the range buttons, the range controls shown while there is
    // a range to move in.
    struct Refusal {
        const char *text, *title;
    };
    static const Refusal noK3{"Для вибраного Типу договора коефіцієнт К3 існує тільки для фізичних осіб",
                              "Помилка вибору К3"};
    struct RangeStep {
        bool &changed;
        tk::DropDownList *list;
        tk::Field *field;
        tk::FlatButton *minB, *maxB;
        tk::Spinner *spinner;
        tariff::Range (*range)(int tip, int choice, tariff::Limit limit);
        // K2's ends are never compared: a zone found shows its controls, and
        // a raised limit, which gives one value, hides them again.
        bool endsCompared;
        // The box shown when the tariff does not offer the choice (-1), the
        // field red until a range is shown; null where the tariff offers all.
        const Refusal *notOffered;
        std::optional<int> keepsBenefit;  // the one choice that leaves the benefit ticked
    };
    const RangeStep steps[] = {
        {ChangedK2, K2_CB, EK2, minK2B, maxK2B, UpDownK2, tariff::K2Range, false, nullptr, std::nullopt},
        {ChangedK3, K3_CB, EK3, minK3B, maxK3B, UpDownK3,
         [](int tip, int choice, tariff::Limit) { return tariff::K3Range(tip, choice); }, true, &noK3, 1},
        {ChangedK4, K4_CB, EK4, minK4B, maxK4B, UpDownK4,
         [](int tip, int choice, tariff::Limit) { return tariff::K4Range(tip, choice); }, true, nullptr, std::nullopt},
        {ChangedK5, K5_CB, EK5, minK5B, maxK5B, UpDownK5,
         [](int tip, int choice, tariff::Limit) { return tariff::K5Range(tip, choice); }, true, nullptr, 0},
    };
    for (const RangeStep &step : steps) {
        if (!step.changed)
            continue;
        const int i = ChoiceIndex(step.list);
        const tariff::Range range = step.range(tip, i, limit);
        if (step.endsCompared) {
            const bool ranged = i != -1 && range.min != range.max;
            ShowRangeControls(ranged, step.minB, step.maxB, step.spinner);
            if (ranged && step.notOffered)
                step.field->SetFontColor(tk::clBlack);
        } else {
            ShowRangeControls(i != -1, step.minB, step.maxB, step.spinner);
            if (i != -1 && limit != tariff::Limit::Limit25500)
                ShowRangeControls(false, step.minB, step.maxB, step.spinner);
        }
        if (step.notOffered && range.min == -1) {
            step.field->SetFontColor(tk::clRed);
            step.field->SetText("-1");
            tk::MessageBox(step.notOffered->text, step.notOffered->title);
        }
        WriteRange(range, step.minB, step.maxB, step.field);
        if (step.keepsBenefit && i != *step.keepsBenefit)
            UntickBenefit();
        step.changed = false;
    }

    if (ChangedK6) {
        if (const auto value = tariff::K6Value(tip, ChoiceIndex(K6_CB)))
            EK6->SetText(FloatToStr(*value));
        ChangedK6 = false;
    }

    if (ChangedK7) {
        const tk::LatchButton *terms[] = {SB0, SB1, SB2, SB3, SB4, SB5, SB6, SB7, SB8, SB9, SB10, SB11, SB12};
        int term = 0;
        for (int n = 0; n < 13; ++n)
            if (terms[n]->Down())
                term = n;
        EK7->SetText(FloatToStr(tariff::K7Value(term)));
        ChangedK7 = false;
    }

    Rozrah();
}
