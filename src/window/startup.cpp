// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's creation and close, and the show, hide and reset of the
// bonus-malus panel.
#include "tariff/tariff_tables.h"
#include "toolkit/calendar.h"
#include "toolkit/number_text.h"
#include "window/Tarvik_u1.h"

void TForm1::FormCreate(tk::Window *)
{
    FillTariffTables();
    ChangedK1 = ChangedK2 = ChangedK3 = ChangedK4 = ChangedK5 = ChangedK6 = ChangedK7 = false;

    K1_CB->Items().Clear();
    for (const char *category : VehicleCategory)
        K1_CB->Items().Add(category);

    int year, month, day;
    tk::DecodeDate(tk::Date(), year, month, day);
    if (year < 2006) {
        // The bonus-malus system is closed before 2006.
        K6_CB->SetEnabled(false);
        BMEnabB->SetEnabled(false);
        BMEnabB->SetDown(true);
        BM_ShowHide(false);
        BMEnabB->SetDown(false);
        BMEnabB->Hide();
        BMOFF->Show();
    } else {
        K6_CB->SetEnabled(true);
        BMEnabB->SetEnabled(true);
        BMEnabB->SetDown(true);
        BM_ShowHide(true);
        BMEnabB->Show();
        BMOFF->Hide();
    }
    BMEnabB->SetCaption("Бонус\nМалус");
}

void TForm1::FormClose(tk::Window *) {}

// Shows the panel when the switch's latch equals `down`, hides it otherwise,
// and puts its fields back to past class 2, no claims, new class 3, factor 1.
void TForm1::BM_ShowHide(bool down)
{
    const bool show = BMEnabB->Down() == down;
    tk::Control *const panel[] = {KL1, KL2, KL3, KL4, KL5, VuplatuE, VuplatuUD, KlassE, KlassUD, KlassNewE, BMKoef};
    for (tk::Control *c : panel)
        c->SetVisible(show);
    VuplatuE->SetText("0");
    VuplatuUD->SetPosition(0);
    KlassE->SetText("2");
    KlassUD->SetPosition(2);
    KlassNewE->SetText("3");
    BMKoef->SetText(tk::WithDecimalSeparator("1,00"));
}
