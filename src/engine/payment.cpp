// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Payment computation as the window shows it: the coefficient fields are read
// back, the formula (kernel/payment_kernel.h) gives the two amounts, and the
// labels are written. The money routines of the window live here too, over
// kernel/money.h, under the user's decimal separator.
#include "kernel/extended_precision.h"
#include "kernel/money.h"
#include "kernel/payment_kernel.h"
#include "tariff/tariff_tables.h"
#include "toolkit/message_box.h"
#include "toolkit/number_text.h"
#include "window/Tarvik_u1.h"

using tk::FloatToStr;
using tk::StrToFloat;

double TForm1::Round(int n, double x)
{
    return engine::Round(n, x);
}

std::string TForm1::DoubleToStr(double x)
{
    return engine::DoubleToStr(x, tk::DecimalSeparator());
}

void TForm1::Rozrah()
{
    const ExtendedPrecision fullPrecision;
    // All eight are read before anything is tested or written; a text that is
    // not a number throws here and the labels keep what they showed, which
    // are then no longer the amounts of the choices.
    Refusal = "значення коефіцієнта не є числом";
    const double K1 = StrToFloat(EK1->Text());
    const double K2 = StrToFloat(EK2->Text());
    const double K3 = StrToFloat(EK3->Text());
    const double K4 = StrToFloat(EK4->Text());
    const double K5 = StrToFloat(EK5->Text());
    const double K6 = StrToFloat(EK6->Text());
    const double K7 = StrToFloat(EK7->Text());
    const double BM = StrToFloat(BMKoef->Text());

    if (K1 == -1 || K2 == -1 || K3 == -1 || K4 == -1 || K5 == -1 || K6 == -1 || K7 == -1) {
        Refusal = "один з коефіцієнтів вибрано невірно (він дорівнює -1)";
        tk::MessageBox("Один з коефіцієнтів вибрано невірно (він дорівнює -1)", "Помилка вибору коефіцієнтів");
        return;
    }
    Refusal.clear();

    BaseL->SetCaption(FloatToStr(Base));
    K1L->SetCaption(FloatToStr(K1));
    K2L->SetCaption(FloatToStr(K2));
    K3L->SetCaption(FloatToStr(K3));
    K4L->SetCaption(FloatToStr(K4));
    K5L->SetCaption(FloatToStr(K5));
    K6L->SetCaption(FloatToStr(K6));
    K7L->SetCaption(FloatToStr(K7));

    // The discount buttons form one exclusive group: at most one is down.
    engine::Discount discount = engine::Discount::None;
    if (ManyDogB1->Down())
        discount = engine::Discount::FivePercent;
    if (ManyDogB2->Down())
        discount = engine::Discount::TenPercent;
    if (ManyDogB3->Down())
        discount = engine::Discount::FifteenPercent;

    const engine::Payment payment = engine::ComputePayment({
        .base = Base,
        .K1 = K1,
        .K2 = K2,
        .K3 = K3,
        .K4 = K4,
        .K5 = K5,
        .K6 = K6,
        .K7 = K7,
        .BM = BM,
        .benefit = Pension->Checked(),
        .discount = discount,
    });

    LK234->Hide();
    OldSumL->SetCaption("Сума");
    OldSumL->SetTop(16);
    // A bound that replaced K2*K3*K4 is named with its value, and the heading
    // over the payment before discounts becomes "old price", lifted to fit.
    const struct {
        const engine::Bound &bound;
        const char *text;
    } bounds[] = {{payment.lower, "K2*K3*K4 < K1/2= "}, {payment.upper, "K2*K3*K4 > K1*3= "}};
    for (const auto &b : bounds) {
        if (!b.bound.applied)
            continue;
        LK234->SetCaption(b.text + FloatToStr(Round(1000, b.bound.value)));
        LK234->Show();
        OldSumL->SetCaption("Стара\nціна");
        OldSumL->SetTop(OldSumL->Top() - 12);
    }

    SumaL->SetCaption(DoubleToStr(payment.beforeDiscounts));
    SumaBigL->SetCaption(DoubleToStr(payment.afterDiscounts));
}
