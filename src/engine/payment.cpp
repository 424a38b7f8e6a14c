// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Payment computation: the coefficient fields become the two amounts shown.
//
// Every product is formed in the 80-bit extended format (long double on
// x86-64) and made a double only where noted, which fixes the last bit of
// each amount before it is rounded to kopecks.
#include "engine/extended_precision.h"
#include "tariff/tariff_tables.h"
#include "toolkit/message_box.h"
#include "toolkit/number_text.h"
#include "window/Tarvik_u1.h"

using tk::FloatToStr;
using tk::StrToFloat;

namespace {
using Extended = long double;
}

void TForm1::Rozrah()
{
    const ExtendedPrecision fullPrecision;
    // All eight are read before anything is tested or written.
    const double K1 = StrToFloat(EK1->Text());
    const double K2 = StrToFloat(EK2->Text());
    const double K3 = StrToFloat(EK3->Text());
    const double K4 = StrToFloat(EK4->Text());
    const double K5 = StrToFloat(EK5->Text());
    const double K6 = StrToFloat(EK6->Text());
    const double K7 = StrToFloat(EK7->Text());
    const double BM = StrToFloat(BMKoef->Text());

    if (K1 == -1 || K2 == -1 || K3 == -1 || K4 == -1 || K5 == -1 || K6 == -1 || K7 == -1) {
        tk::MessageBox("Один з коефіцієнтів вибрано невірно (він дорівнює -1)", "Помилка вибору коефіцієнтів");
        return;
    }

    BaseL->SetCaption(FloatToStr(Base));
    K1L->SetCaption(FloatToStr(K1));
    K2L->SetCaption(FloatToStr(K2));
    K3L->SetCaption(FloatToStr(K3));
    K4L->SetCaption(FloatToStr(K4));
    K5L->SetCaption(FloatToStr(K5));
    K6L->SetCaption(FloatToStr(K6));
    K7L->SetCaption(FloatToStr(K7));

    const double h = Pension->Checked() ? 0.5 : 1;

    const double S = static_cast<double>(Extended(Base) * K1 * K2 * K3 * K4 * K5 * K6 * K7);
    const double SR = Round(100, S);

    double P = static_cast<double>(Extended(K2) * K3 * K4);

    LK234->Hide();
    OldSumL->SetCaption("Сума");
    OldSumL->SetTop(16);

    // The tariff bounds K2*K3*K4 by half of K1 below and three times K1 above.
    Extended Q = Extended(K2) * K3 * K4;
    if (Q < Extended(K1) * 0.5 && Q != 0 && K1 != 0) {
        P = static_cast<double>(Extended(K1) * 0.5);
        LK234->SetCaption("K2*K3*K4 < K1/2= " + FloatToStr(Round(1000, P)));
        LK234->Show();
        OldSumL->SetCaption("Стара\nціна");
        OldSumL->SetTop(OldSumL->Top() - 12);
    }
    Q = Extended(K2) * K3 * K4;
    if (Q > Extended(K1) * 3 && Q != 0 && K1 != 0) {
        P = static_cast<double>(Extended(K1) * 3);
        LK234->SetCaption("K2*K3*K4 > K1*3= " + FloatToStr(Round(1000, P)));
        LK234->Show();
        OldSumL->SetCaption("Стара\nціна");
        OldSumL->SetTop(OldSumL->Top() - 12);
    }

    double V = static_cast<double>(Extended(Base) * K1 * P * K5 * K6 * K7 * h * BM);
    if (ManyDogB1->Down())
        V = static_cast<double>(Extended(0.95) * V);
    if (ManyDogB2->Down())
        V = static_cast<double>(Extended(0.9) * V);
    if (ManyDogB3->Down())
        V = static_cast<double>(Extended(0.85) * V);
    const double F = Round(100, V);

    SumaL->SetCaption(DoubleToStr(SR));
    SumaBigL->SetCaption(DoubleToStr(F));
}
