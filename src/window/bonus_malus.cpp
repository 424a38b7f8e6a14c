// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The bonus-malus panel: past class and claims paid give the new class and
// its coefficient.
#include "tariff/tariff_tables.h"
#include "toolkit/number_text.h"
#include "window/Tarvik_u1.h"

void TForm1::KlassUDClick(tk::Control *, tk::SpinDirection)
{
    // Position -1 of the spinner stands for class M.
    KlassE->SetText(KlassUD->Position() == -1 ? "M" : tk::IntToStr(KlassUD->Position()));
    const int claims = tk::StrToInt(VuplatuE->Text());
    const int past = KlassE->Text() == "M" ? KlassM : KlassUD->Position();
    const int next = TabKlass[past][claims];
    KlassNewE->SetText(next == KlassM ? "M" : tk::IntToStr(next));
    BMKoef->SetText(tk::FloatToStr(TabBM[next]));
    Rozrah();
}

// The switch acts once its latch has flipped: the panel follows the latch,
// goes back to its defaults, and the payment drops its coefficient.
void TForm1::BMEnabBClick(tk::Control *)
{
    BM_ShowHide(true);
    Rozrah();
}
