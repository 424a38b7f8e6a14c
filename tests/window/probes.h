// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What the window tests watch besides the texts: whether the payment was
// computed, and the rules that must hold after every action.
#pragma once

#include <string>

#include "support/calculator.h"

namespace probe {

// Type II with a legal entity has no K3 (-1): from then on every computation
// of the payment is refused with a box of its own, so boxes count computations.
void MakeComputationsShowBoxes(test::Calculator &calc);
// The computations since the last call, counted by their boxes.
int Computations(test::Calculator &calc);

// Blanks the two payments, so that a later look shows whether they were written again.
void BlankPayment(TForm1 &f);
bool PaymentWritten(const TForm1 &f);

// The discount row is offered only under 12 months, outside type II and
// without the benefit; the raised limits only under 12 months and without
// the benefit. What is not offered carries no discount and no raised limit.
// Empty when all of this holds, else what does not.
std::string OfferRuleBroken(const TForm1 &f);

// The bonus-malus panel's starting values, the coefficient written with the
// user's decimal separator. Empty when they are there, else what differs.
std::string PanelNotAtDefaults(const TForm1 &f, char decimal);
// Empty when all eleven controls of the panel are shown (or all hidden).
std::string PanelNotAll(const TForm1 &f, bool shown);

}  // namespace probe
