// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The 50 % benefit: granted only where the tariff allows it, and then it
// excludes the multi-contract discount and the raised limits.
#include "toolkit/message_box.h"
#include "window/Tarvik_u1.h"

void TForm1::PensionMouseUp(tk::Control *, const tk::MouseArgs &)
{
    const int category = ChoiceIndex(K1_CB);
    const bool allowed = Tip3->Down() && category >= 0 && category <= 4 && ChoiceIndex(K3_CB) == 1 &&
                         ChoiceIndex(K5_CB) == 0 && Lim25B->Down();
    if (!allowed) {
        Pension->SetChecked(false);
        ApplyOfferRule();
        tk::MessageBox(
            "Знижка можлива при типі договору ІІІ\n"
            "Об'єм двигуна має бути не більше 2500 см.куб. (К1)\n"
            "Тільки для фізичних осіб (К3)\n"
            "В договір додатково не вписуються інші особи (К5)\n"
            "Ліміт відповідальності по майну тільки 25 500 грн.",
            "Помилка вибору коефіцієнтів");
        return;
    }

    Pension->SetFontColor(Pension->Checked() ? tk::clGreen : tk::clBlack);
    ManyDogB0->SetDown(true);
    ManyDogB1->SetDown(false);
    ManyDogB2->SetDown(false);
    ManyDogB3->SetDown(false);
    Lim25B->SetDown(true);
    Lim50B->SetDown(false);
    Lim75B->SetDown(false);
    ApplyOfferRule();
    Rozrah();
}
