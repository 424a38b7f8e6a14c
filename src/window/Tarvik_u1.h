// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The calculator's window: its controls, its event handlers and the routines
// that select coefficients and compute the payment.
//
// The controls are the model: every choice, every coefficient and its range
// is the text, latch or tick of a control, and nothing else records them.
//
// Glossary. The names are those of the window's design and stay as they are.
//
// Control names put the coefficient's number in the middle and the kind at an
// end:
//   EK1 … EK7, BMKoef      read-only coefficient fields (E: edit); …E the other
//                          fields: VuplatuE, KlassE, KlassNewE
//   K1_CB … K6_CB          drop-down lists (CB: combo box)
//   …L, L…                 labels with a role of their own: K1L … K7L, BaseL,
//                          SumaL, SumaBigL, OldSumL, LK234 (the K2*K3*K4 bound
//                          warning), LimL, ManyDogL, ManyDogL2
//   KL1 … KL5              the captions of the bonus-malus panel
//   Label1 … Label32       fixed captions and the stars of the formula line,
//                          numbered as the design made them
//   minK2B/maxK2B … K5     buttons that set a coefficient to the low or the high
//                          end of its range (…B: button)
//   UpDownK2 … UpDownK5    spinners that step a coefficient by 0,01 in its range;
//                          …UD the panel's spinners: VuplatuUD, KlassUD
//   K1A … K1F              category boxes of type II, in place of the K1 list
//   Tip1, Tip2, Tip3       contract type I, II, III
//   SB0 … SB12             term buttons: SB0 15 days, SBn n months
//   Lim25B, Lim50B, Lim75B property liability limit 25 500, 50 000, 75 000
//   ManyDogB0 … ManyDogB3  contracts concluded at once: 1-4, 5-9, 10-19, 20 and
//                          more (0, 5, 10, 15 % discount)
//   BMEnabB                the bonus-malus switch (Enab: enabled); BMOFF the
//                          note that the system is closed before 2006
//   Pension                the 50 % benefit box
//   Bevel1 … Bevel3        dividing lines
//
// Ukrainian stems in Latin letters: Vuborka (вибірка) selection of the
// coefficients from the tariff; Rozrah (розрахунок) calculation of the
// payment; Suma (сума) amount, SumaBig the amount due, OldSum the heading
// "Сума" that becomes "Стара ціна", old price; Vuplatu (виплати) claims paid;
// Klass (клас) bonus-malus class, KlassE the class at the end of the past
// period, KlassNew the class at the start of the new one; Koef (коефіцієнт)
// coefficient; ManyDog (many + договір) several contracts at once; Pension
// (пенсія, pension) the 50 % benefit; Tip (тип) contract type; Lim (ліміт)
// liability limit; Base the base payment; BM bonus-malus.
//
// Handlers are named after the control and event they were first bound to,
// and one handler serves its whole group of like controls, reading the latch
// or tick of every control in it, never which one was clicked. So these are
// intended: Tip1Click serves Tip1 … Tip3; SB0Click serves SB0 … SB6, SB7Click
// SB7 … SB11, SB12Click SB12; Lim50BClick serves Lim25B … Lim75B;
// ManyDogB1Click serves ManyDogB0 … ManyDogB3; K1AClick serves K1A … K1F;
// KlassUDClick serves KlassUD and VuplatuUD.
//
// The letters of the payment computation (engine/payment.cpp and
// kernel/payment_kernel.cpp), as in the tariff's formula: K1 … K7 the
// coefficients (category, zone, insured, experience, persons named, history,
// term); BM bonus-malus; h the benefit factor, 0,5 or 1; S the payment before
// discounts and SR it rounded to kopecks; P the product K2*K3*K4 as it enters
// the amount due, a bound's value when a bound applies; Q the same product
// kept in the extended format for the bound tests; V the amount due before
// rounding, F after it. In Round (kernel/money.cpp): n units per 1, x the
// number, A the tenfold of n*x floored, B n*x floored, D the first digit after
// the point.
#pragma once

#include <string>

#include "tariff/tariff_lookup.h"
#include "toolkit/application.h"
#include "toolkit/bevel.h"
#include "toolkit/buttons.h"
#include "toolkit/check_box.h"
#include "toolkit/drop_down_list.h"
#include "toolkit/field.h"
#include "toolkit/label.h"
#include "toolkit/spinner.h"
#include "toolkit/window.h"

class TForm1 : public tk::Window {
public:
    TForm1();

    // Result strip
    tk::Label *Label18, *Label17, *Label19, *Label20, *Label21, *Label22, *Label23, *Label24;
    tk::Label *OldSumL;
    tk::Bevel *Bevel1;
    tk::Label *Label1, *BaseL, *Label2, *K1L, *Label4, *K2L, *Label6, *K3L, *Label8, *K4L;
    tk::Label *Label12, *K5L, *Label14, *K6L, *Label16, *K7L, *Label26, *SumaL, *SumaBigL, *LK234;

    // Contract-type row
    tk::LatchButton *Tip1, *Tip2, *Tip3;
    tk::CheckBox *Pension;
    tk::LatchButton *Lim25B, *Lim50B, *Lim75B;
    tk::Label *LimL;

    // Coefficient rows
    tk::Label *Label3, *Label15, *Label5, *Label27, *Label7, *Label28, *Label9, *Label29;
    tk::Label *Label10, *Label30, *Label11, *Label31, *Label13, *Label32;
    tk::DropDownList *K1_CB, *K2_CB, *K3_CB, *K4_CB, *K5_CB, *K6_CB;
    tk::Field *EK1, *EK2, *EK3, *EK4, *EK5, *EK6, *EK7;
    tk::FlatButton *minK2B, *maxK2B, *minK3B, *maxK3B, *minK4B, *maxK4B, *minK5B, *maxK5B;
    tk::Spinner *UpDownK2, *UpDownK3, *UpDownK4, *UpDownK5;
    tk::CheckBox *K1A, *K1B, *K1C, *K1D, *K1E, *K1F;
    tk::LatchButton *SB0, *SB1, *SB2, *SB3, *SB4, *SB5, *SB6, *SB7, *SB8, *SB9, *SB10, *SB11, *SB12;

    // Bottom strip
    tk::Bevel *Bevel2, *Bevel3;
    tk::Label *ManyDogL, *ManyDogL2;
    tk::LatchButton *ManyDogB0, *ManyDogB1, *ManyDogB2, *ManyDogB3;
    tk::LatchButton *BMEnabB;
    tk::Label *KL1, *KL2, *KL3, *KL4, *KL5, *BMOFF;
    tk::Field *VuplatuE, *KlassE, *KlassNewE, *BMKoef;
    tk::Spinner *VuplatuUD, *KlassUD;

    // Start-up and the window's life
    void FormCreate(tk::Window *Sender);
    void FormClose(tk::Window *Sender);
    void BM_ShowHide(bool down);

    // Coefficient selection
    void K1_CBChange(tk::Control *Sender);
    void K2_CBChange(tk::Control *Sender);
    void K3_CBChange(tk::Control *Sender);
    void K4_CBChange(tk::Control *Sender);
    void K5_CBChange(tk::Control *Sender);
    void K6_CBChange(tk::Control *Sender);
    void Vuborka();

    // Payment computation and money
    void Rozrah();
    static double Round(int n, double x);
    static std::string DoubleToStr(double x);

    // Contract type and vehicle category
    void Tip1Click(tk::Control *Sender);
    void HideK1();
    void ShowK1();
    void K1AClick(tk::Control *Sender);

    // Fine adjustment of K2..K5
    void minK2BClick(tk::Control *Sender);
    void maxK2BClick(tk::Control *Sender);
    void minK3BClick(tk::Control *Sender);
    void maxK3BClick(tk::Control *Sender);
    void minK4BClick(tk::Control *Sender);
    void maxK4BClick(tk::Control *Sender);
    void minK5BClick(tk::Control *Sender);
    void maxK5BClick(tk::Control *Sender);
    void UpDownK2Click(tk::Control *Sender, tk::SpinDirection Button);
    void UpDownK3Click(tk::Control *Sender, tk::SpinDirection Button);
    void UpDownK4Click(tk::Control *Sender, tk::SpinDirection Button);
    void UpDownK5Click(tk::Control *Sender, tk::SpinDirection Button);

    // Term, liability limit and multi-contract discount
    void SB0Click(tk::Control *Sender);
    void SB7Click(tk::Control *Sender);
    void SB12Click(tk::Control *Sender);
    void Lim50BClick(tk::Control *Sender);
    void ManyDogB1Click(tk::Control *Sender);

    // Half-payment benefit
    void PensionMouseUp(tk::Control *Sender, const tk::MouseArgs &Mouse);

    // Bonus-malus panel
    void KlassUDClick(tk::Control *Sender, tk::SpinDirection Button);
    void BMEnabBClick(tk::Control *Sender);

    // The quote on the clipboard: Ctrl+Shift+C copies the whole of it, Ctrl+C
    // with nothing selected the amount due alone. Neither changes the window.
    // After a refused computation the amounts shown are not those of the
    // choices: the quote says why instead, and Ctrl+C copies nothing.
    std::string QuoteText() const;
    void CopyQuote() const;
    void CopyAmountDue() const;
    void BindQuoteKeys();

    // Why the last computation was refused, or "" when the amounts shown are
    // those of the choices as they stand. Only Rozrah writes it.
    std::string Refusal;

    bool ChangedK1 = false, ChangedK2 = false, ChangedK3 = false, ChangedK4 = false;
    bool ChangedK5 = false, ChangedK6 = false, ChangedK7 = false;

private:
    void BuildDesign();
    // Names for screen readers, and the keys that reach every button.
    void NameControls();
    void BindKeys();
    void StepTerm(int by);

    // What the lookups of Vuborka read and write.
    static int ChoiceIndex(const tk::DropDownList *list);
    static void ShowRangeControls(bool show, tk::FlatButton *minB, tk::FlatButton *maxB, tk::Spinner *spinner);
    static void WriteRange(const tariff::Range &range, tk::FlatButton *minB, tk::FlatButton *maxB, tk::Field *field);
    int TipIndex() const;
    tariff::Limit LatchedLimit() const;
    void UntickBenefit();

    // What the window offers must fit the term, the type and the benefit: the
    // discount row only under 12 months, outside type II and without the
    // benefit; the raised limits only under 12 months and without the benefit.
    void ApplyOfferRule();

    void SetToRangeEnd(tk::FlatButton *end, tk::Field *field, tk::Spinner *spinner);
    void StepInRange(tk::SpinDirection direction, tk::Field *field, tk::FlatButton *minB, tk::FlatButton *maxB);

    void TermClick(bool bonusMalusOn);
    void ShowDiscountRow(bool show);
};

extern TForm1 *Form1;
