// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The quote as plain text for the clipboard: what an agent pastes into a
// contract form or a message to the client. Everything is read from the
// window as it stands, numbers exactly as shown; nothing in it changes.
#include <cstdio>

#include "toolkit/calendar.h"
#include "toolkit/clipboard.h"
#include "window/Tarvik_u1.h"

namespace {

std::string Today()
{
    int year, month, day;
    tk::DecodeDate(tk::Date(), year, month, day);
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", day, month, year);
    return text;
}

// The caption of the latched button of a group, or "" when none is.
std::string Latched(std::initializer_list<const tk::LatchButton *> group)
{
    for (const tk::LatchButton *b : group)
        if (b->Down())
            return b->Caption();
    return "";
}

std::string Line(const std::string &coefficient, const tk::Field *field, const std::string &what)
{
    return coefficient + " = " + field->Text() + "  " + what + "\n";
}

}  // namespace

std::string TForm1::QuoteText() const
{
    std::string q = "Страхомір: розрахунок платежу ОСЦПВ, " + Today() + "\n";
    q += "Тип договору: " + Latched({Tip1, Tip2, Tip3}) + "\n";

    std::string category = K1_CB->Text();
    if (!K1_CB->Visible()) {
        category = "категорії:";
        for (const tk::CheckBox *box : {K1A, K1B, K1C, K1D, K1E, K1F})
            if (box->Checked())
                category += " " + box->Caption();
    }
    q += Line("K1", EK1, category);
    q += Line("K2", EK2, K2_CB->Text());
    q += Line("K3", EK3, K3_CB->Text());
    q += Line("K4", EK4, K4_CB->Text());
    q += Line("K5", EK5, K5_CB->Text());
    q += Line("K6", EK6, K6_CB->Text());
    q += Line("K7", EK7, "строк " + Latched({SB0, SB1, SB2, SB3, SB4, SB5, SB6, SB7, SB8, SB9, SB10, SB11, SB12}));

    q += "Ліміт по майну: " + Latched({Lim25B, Lim50B, Lim75B}) + " грн.\n";
    if (ManyDogB0->Visible())
        q += "Договорів одночасно: " + Latched({ManyDogB0, ManyDogB1, ManyDogB2, ManyDogB3}) + "\n";
    if (Pension->Visible())
        q += std::string("Пільга 50%: ") + (Pension->Checked() ? "так" : "ні") + "\n";
    if (BMKoef->Visible())
        q += "Бонус-Малус: виплат " + VuplatuE->Text() + ", клас на кінець " + KlassE->Text() + ", на початок " +
             KlassNewE->Text() + ", коефіцієнт " + BMKoef->Text() + "\n";

    // Amounts that a refused computation left from earlier choices are not
    // quoted: the agent would pass on a payment these choices do not give.
    if (!Refusal.empty())
        return q + "Розрахунок неможливий: " + Refusal + "\n";
    q += "Формула: " + BaseL->Caption();
    for (const tk::Label *k : {K1L, K2L, K3L, K4L, K5L, K6L, K7L})
        q += " * " + k->Caption();
    q += " = " + SumaL->Caption() + "\n";
    if (LK234->Visible())
        q += "Обмеження: " + LK234->Caption() + "\n";
    q += "Платіж без знижок: " + SumaL->Caption() + " грн.\n";
    q += "До сплати: " + SumaBigL->Caption() + " грн.\n";
    return q;
}

void TForm1::CopyQuote() const
{
    tk::SetClipboardText(QuoteText());
}

// With no amount of the choices to copy, the clipboard is emptied rather than
// left holding an amount copied earlier.
void TForm1::CopyAmountDue() const
{
    tk::SetClipboardText(Refusal.empty() ? SumaBigL->Caption() : "");
}

void TForm1::BindQuoteKeys()
{
    AddShortcut({'C', true}, false, [this] { CopyQuote(); });
    // Left to a list or field with text selected, where Ctrl+C copies that.
    AddShortcut({'C', false}, true, [this] { CopyAmountDue(); });
    SumaBigL->SetHint(
        "Ctrl+C: скопіювати суму до сплати,\n"
        "якщо там, де стоїть курсор, не виділено тексту.\n"
        "Вибір у списку виділяє його текст: тоді Ctrl+C копіює цей текст.\n"
        "Коли розрахунок неможливий, Ctrl+C нічого не копіює.\n"
        "Ctrl+Shift+C: скопіювати весь розрахунок");
}
