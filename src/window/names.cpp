// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader calls the controls. Lists and fields are named by the
// label beside them (the design's describedBy); here the controls whose
// caption alone would not say what they are get names of their own, so that
// no two controls on screen at once share a name: the range buttons and the
// formula's numbers carry their caption after the name, and the spinners and
// their arrows say what they step.
#include <string>

#include "toolkit/number_text.h"
#include "window/Tarvik_u1.h"

void TForm1::NameControls()
{
    struct Range {
        const char *tag;
        tk::FlatButton *minB, *maxB;
        tk::Spinner *spinner;
    };
    const std::string step = tk::WithDecimalSeparator("0,01");
    const Range ranges[] = {{"K2", minK2B, maxK2B, UpDownK2},
                            {"K3", minK3B, maxK3B, UpDownK3},
                            {"K4", minK4B, maxK4B, UpDownK4},
                            {"K5", minK5B, maxK5B, UpDownK5}};
    for (const Range &r : ranges) {
        const std::string tag = r.tag;
        r.minB->SetAccessibleName(tag + ": мінімум ", true);
        r.maxB->SetAccessibleName(tag + ": максимум ", true);
        r.spinner->SetAccessibleName(tag + ": крок " + step);
        r.spinner->SetArrowNames(tag + ": більше на " + step, tag + ": менше на " + step);
    }
    VuplatuUD->SetAccessibleName("Кількість виплат: стрілки");
    VuplatuUD->SetArrowNames("Кількість виплат: більше", "Кількість виплат: менше");
    KlassUD->SetAccessibleName("Клас на кінець страхування: стрілки");
    KlassUD->SetArrowNames("Клас на кінець страхування: вищий", "Клас на кінець страхування: нижчий");

    tk::CheckBox *const categories[] = {K1A, K1B, K1C, K1D, K1E, K1F};
    for (tk::CheckBox *box : categories)
        box->SetAccessibleName("Категорія ", true);

    BMEnabB->SetAccessibleName("Система Бонус-Малус");
    BMKoef->SetAccessibleName("Коефіцієнт Бонус-Малус");

    // The formula: base times K1 ... K7 equals the payment before discounts.
    BaseL->SetAccessibleName("Базовий платіж: ", true);
    tk::Label *const factors[] = {K1L, K2L, K3L, K4L, K5L, K6L, K7L};
    for (int i = 0; i < 7; ++i)
        factors[i]->SetAccessibleName("K" + std::to_string(i + 1) + " = ", true);
    SumaL->SetAccessibleName("Платіж без знижок: ", true);
    SumaBigL->SetAccessibleName("До сплати: ", true);
}
