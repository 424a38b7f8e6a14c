// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Fine adjustment of K2..K5: either end of the range with one click, or a step
// of 0.01 inside it.
#include "kernel/extended_precision.h"
#include "toolkit/number_text.h"
#include "window/Tarvik_u1.h"

namespace {
const double Step = 0.01;
}  // namespace

void TForm1::SetToRangeEnd(tk::FlatButton *end, tk::Field *field, tk::Spinner *spinner)
{
    field->SetText(end->Caption());
    spinner->SetPosition(0);
    Rozrah();
}

// Each step starts from the field's text, written with 15 digits, so no error
// accumulates. Both ends are inclusive; a step past an end is refused.
void TForm1::StepInRange(tk::SpinDirection direction, tk::Field *field, tk::FlatButton *minB, tk::FlatButton *maxB)
{
    const ExtendedPrecision fullPrecision;
    if (direction == tk::SpinDirection::Prev) {
        double v = tk::StrToFloat(field->Text());
        const double lo = tk::StrToFloat(minB->Caption());
        const Extended d = Extended(v) - Step;
        if (d >= lo)
            v = static_cast<double>(d);
        field->SetText(tk::FloatToStr(v));
    } else {
        double v = tk::StrToFloat(field->Text());
        const double hi = tk::StrToFloat(maxB->Caption());
        const Extended s = Extended(v) + Step;
        if (!(s > hi))
            v = static_cast<double>(s);
        field->SetText(tk::FloatToStr(v));
    }
    Rozrah();
}

void TForm1::minK2BClick(tk::Control *)
{
    SetToRangeEnd(minK2B, EK2, UpDownK2);
}
void TForm1::maxK2BClick(tk::Control *)
{
    SetToRangeEnd(maxK2B, EK2, UpDownK2);
}
void TForm1::minK3BClick(tk::Control *)
{
    SetToRangeEnd(minK3B, EK3, UpDownK3);
}
void TForm1::maxK3BClick(tk::Control *)
{
    SetToRangeEnd(maxK3B, EK3, UpDownK3);
}
void TForm1::minK4BClick(tk::Control *)
{
    SetToRangeEnd(minK4B, EK4, UpDownK4);
}
void TForm1::maxK4BClick(tk::Control *)
{
    SetToRangeEnd(maxK4B, EK4, UpDownK4);
}
void TForm1::minK5BClick(tk::Control *)
{
    SetToRangeEnd(minK5B, EK5, UpDownK5);
}
void TForm1::maxK5BClick(tk::Control *)
{
    SetToRangeEnd(maxK5B, EK5, UpDownK5);
}

void TForm1::UpDownK2Click(tk::Control *, tk::SpinDirection Button)
{
    StepInRange(Button, EK2, minK2B, maxK2B);
}
void TForm1::UpDownK3Click(tk::Control *, tk::SpinDirection Button)
{
    StepInRange(Button, EK3, minK3B, maxK3B);
}
void TForm1::UpDownK4Click(tk::Control *, tk::SpinDirection Button)
{
    StepInRange(Button, EK4, minK4B, maxK4B);
}
void TForm1::UpDownK5Click(tk::Control *, tk::SpinDirection Button)
{
    StepInRange(Button, EK5, minK5B, maxK5B);
}
