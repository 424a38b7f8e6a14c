// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "probes.h"

#include <vector>

#include "support/steps.h"

namespace probe {

namespace {

// Reads the form and the taken message boxes and turns them into a count, a yes or no, or a list
// of complaints. The checks that return text append one clause for each mismatch to a single
// string, so a failed test sees all the differences at once, and an empty string means that the
// rules hold. Counting works by comparing this text exactly, and it needs
// MakeComputationsShowBoxes to have run first and K3 to stay at -1 afterwards.
const char MinusOneText[] = "Один з коефіцієнтів вибрано невірно (він дорівнює -1)";

std::vector<const tk::Control *> DiscountRow(const TForm1 &f)
{
    return {f.ManyDogL, f.ManyDogL2, f.ManyDogB0, f.ManyDogB1, f.ManyDogB2, f.ManyDogB3};
}

std::vector<const tk::Control *> Panel(const TForm1 &f)
{
    return {f.KL1, f.KL2, f.KL3, f.KL4, f.KL5, f.VuplatuE, f.VuplatuUD, f.KlassE, f.KlassUD, f.KlassNewE, f.BMKoef};
}

void Expect(std::string &why, const std::string &what, const std::string &shown, const std::string &wanted)
{
    if (shown != wanted)
        why += what + " is \"" + shown + "\", not \"" + wanted + "\"; ";
}

}  // namespace

void MakeComputationsShowBoxes(test::Calculator &calc)
{
    steps::Run(calc, {"click Tip2", "pick K3_CB 0"});
    // Drops the boxes that the setup itself raised, so that the first count starts from zero.
    calc.takeBoxes();
}

int Computations(test::Calculator &calc)
{
    int n = 0;
    for (const tk::BoxRequest &box : calc.takeBoxes())
        if (box.kind == tk::BoxKind::Message && box.text == MinusOneText)
            ++n;
    return n;
}

void BlankPayment(TForm1 &f)
{
    f.SumaL->SetCaption("");
    f.SumaBigL->SetCaption("");
}

bool PaymentWritten(const TForm1 &f)
{
    return !f.SumaL->Caption().empty() && !f.SumaBigL->Caption().empty();
}

std::string OfferRuleBroken(const TForm1 &f)
{
    const bool twelveMonths = f.SB12->Down();
    const bool granted = f.Pension->Checked();
    // Type II takes away the row but not the limits: with SB12 and Tip2 down and Pension
    // unchecked, rowOffered is false and limitsOffered is true.
    const bool rowOffered = twelveMonths && !f.Tip2->Down() && !granted;
    const bool limitsOffered = twelveMonths && !granted;

    std::string why;
    for (const tk::Control *c : DiscountRow(f))
        if (c->Visible() != rowOffered)
            why += c->Name() + (rowOffered ? " hidden" : " shown") + "; ";
    // A hidden button can still be latched, so visibility alone does not prove that no discount is
    // carried.
    if (!rowOffered && !f.ManyDogB0->Down())
        why += "a discount is latched in the hidden row; ";
    for (const tk::LatchButton *b : {f.Lim50B, f.Lim75B})
        if (b->Enabled() != limitsOffered)
            why += b->Name() + (limitsOffered ? " disabled" : " enabled") + "; ";
    if (!limitsOffered && !f.Lim25B->Down())
        why += "a raised limit is latched while only 25 500 is offered; ";
    return why;
}

std::string PanelNotAtDefaults(const TForm1 &f, char decimal)
{
    std::string why;
    Expect(why, "VuplatuE", f.VuplatuE->Text(), "0");
    Expect(why, "KlassE", f.KlassE->Text(), "2");
    Expect(why, "KlassNewE", f.KlassNewE->Text(), "3");
    // A decimal of ',' makes the wanted text "1,00".
    Expect(why, "BMKoef", f.BMKoef->Text(), std::string("1") + decimal + "00");
    if (f.VuplatuUD->Position() != 0)
        why += "VuplatuUD is at " + std::to_string(f.VuplatuUD->Position()) + "; ";
    if (f.KlassUD->Position() != 2)
        why += "KlassUD is at " + std::to_string(f.KlassUD->Position()) + "; ";
    return why;
}

std::string PanelNotAll(const TForm1 &f, bool shown)
{
    std::string why;
    for (const tk::Control *c : Panel(f))
        if (c->Visible() != shown)
            why += c->Name() + (shown ? " hidden" : " shown") + "; ";
    return why;
}

}  // namespace probe
