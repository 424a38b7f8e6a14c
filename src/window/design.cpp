// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's design: one row per control, as a form designer stores it.
#include <functional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "toolkit/number_text.h"
#include "window/Tarvik_u1.h"

namespace {

using tk::Align;
using tk::Design;
using tk::FontSpec;
using tk::Orientation;

// The events a handler can be bound to, by the kind of control: a click
// handler to a button's or check box's click and a list's change, a spinner
// handler to a spinner's click, a mouse handler to a check box's mouse-up and
// a button's mouse-down.
using ClickHandler = void (TForm1::*)(tk::Control *);
using SpinHandler = void (TForm1::*)(tk::Control *, tk::SpinDirection);
using MouseHandler = void (TForm1::*)(tk::Control *, const tk::MouseArgs &);

template <class C, class Handler>
inline constexpr bool kHandlerFits = std::is_same_v<Handler, std::monostate> ||
                                     (std::is_same_v<Handler, ClickHandler> &&
                                      (std::is_base_of_v<tk::ButtonBase, C> || std::is_same_v<C, tk::CheckBox> ||
                                       std::is_same_v<C, tk::DropDownList>)) ||
                                     (std::is_same_v<Handler, SpinHandler> && std::is_same_v<C, tk::Spinner>) ||
                                     (std::is_same_v<Handler, MouseHandler> &&
                                      (std::is_base_of_v<tk::ButtonBase, C> || std::is_same_v<C, tk::CheckBox>));

// Sets the event of `control` that `handler` fits; the row's check has made
// sure that there is one.
template <class C>
void Bind(TForm1 &, C *, std::monostate)
{
}

template <class C>
void Bind(TForm1 &form, C *control, ClickHandler handler)
{
    auto call = [f = &form, handler](tk::Control *sender) { (f->*handler)(sender); };
    if constexpr (std::is_same_v<C, tk::DropDownList>)
        control->OnChange = call;
    else
        control->OnClick = call;
}

template <class C>
void Bind(TForm1 &form, C *control, SpinHandler handler)
{
    control->OnClick = [f = &form, handler](tk::Control *s, tk::SpinDirection d) { (f->*handler)(s, d); };
}

template <class C>
void Bind(TForm1 &form, C *control, MouseHandler handler)
{
    auto call = [f = &form, handler](tk::Control *s, const tk::MouseArgs &m) { (f->*handler)(s, m); };
    if constexpr (std::is_same_v<C, tk::CheckBox>)
        control->OnMouseUp = call;
    else
        control->OnMouseDown = call;
}

// The member a row fills, as a type of its own, so that a row's fault is
// named by its control.
template <auto Member>
struct Slot {
};

template <class>
struct KindOf;
template <class C>
struct KindOf<C * TForm1::*> {
    using type = C;
};

template <auto Member, class Handler>
inline constexpr bool kRowFits = kHandlerFits<typename KindOf<decltype(Member)>::type, Handler>;

// One control of the design: the member it fills, whose type is the kind of
// control the row builds, its name, place, design and the handler it binds.
// A handler that the kind of control cannot report fails the build here,
// instead of being left unbound.
struct Row {
    template <auto Member, class Handler = std::monostate>
    Row(Slot<Member>, const char *name, tk::Bounds box, Design design, Handler handler = {})
        : name(name), box(box), design(std::move(design)), build([handler](TForm1 &form, const Row &row) {
              using C = typename KindOf<decltype(Member)>::type;
              C *control = form.Add<C>(row.name, row.box, row.design);
              form.*Member = control;
              if constexpr (kRowFits<Member, Handler>)
                  Bind(form, control, handler);
          })
    {
        static_assert(kRowFits<Member, Handler>, "a design row binds a handler that its kind of control cannot report");
    }

    const char *name;
    tk::Bounds box;
    Design design;
    // Creates the control, stores it in its member and binds its handler.
    std::function<void(TForm1 &, const Row &)> build;
};

#define CONTROL(name) Slot<&TForm1::name>{}, #name

// A fixed number text of the design, in the user's way of writing numbers.
std::string Num(const char *commaText)
{
    return tk::WithDecimalSeparator(commaText);
}

const FontSpec Bold{.bold = true};
const FontSpec BoldBlack{.bold = true, .color = tk::clBlack};
const FontSpec Star{.height = 16};
const FontSpec CoefficientFont{.face = "Arial", .height = 16, .bold = true};
const FontSpec BigSum{.face = "Arial", .height = 27, .bold = true};

Design CoefficientField(const char *commaText, const char *tag)
{
    return {.text = Num(commaText), .font = CoefficientFont, .readOnly = true, .buttonFace = true, .describedBy = tag};
}

Design Spinner(bool vertical, int min, int max, int position, bool visible, const char *associate, const char *label)
{
    return {.visible = visible,
            .orientation = vertical ? Orientation::Vertical : Orientation::Horizontal,
            .min = min,
            .max = max,
            .position = position,
            .associate = associate,
            .describedBy = label};
}

// The step spinner of a coefficient row, hidden until the choice has a range.
Design StepSpinner(const char *tag)
{
    return Spinner(false, -32768, 32767, 0, false, "", tag);
}

// clang-format off
std::vector<Row> DesignRows()
{
    return {
        // Result strip: base x K1 x ... x K7 = sum, the amount due, the bound warning
        {CONTROL(Label18), {145, 16, 50, 13}, {.text = "базовий", .font = Bold, .align = Align::Centre}},
        {CONTROL(Label17), {208, 16, 16, 13}, {.text = "K1", .font = Bold, .align = Align::Centre}},
        {CONTROL(Label19), {248, 16, 16, 13}, {.text = "K2", .font = Bold, .align = Align::Centre}},
        {CONTROL(Label20), {288, 16, 16, 13}, {.text = "K3", .font = Bold, .align = Align::Centre}},
        {CONTROL(Label21), {328, 16, 16, 13}, {.text = "K4", .font = Bold, .align = Align::Centre}},
        {CONTROL(Label22), {368, 16, 16, 13}, {.text = "K5", .font = Bold, .align = Align::Centre}},
        {CONTROL(Label23), {408, 16, 16, 13}, {.text = "K6", .font = Bold, .align = Align::Centre}},
        {CONTROL(Label24), {448, 16, 16, 13}, {.text = "K7", .font = Bold, .align = Align::Centre}},
        {CONTROL(OldSumL), {488, 16, 31, 13}, {.text = "Сума", .font = BoldBlack, .align = Align::Centre}},
        {CONTROL(Bevel1), {16, 24, 513, 9}, {.edge = tk::Edge::Bottom}},
        {CONTROL(Label1), {16, 32, 130, 17}, {.text = "Страховий платіж (грн.) = ", .fixed = true}},
        {CONTROL(BaseL), {152, 32, 33, 17}, {.text = Num("291,49"), .align = Align::Right, .fixed = true}},
        {CONTROL(Label2), {190, 32, 6, 20}, {.text = "*", .font = Star}},
        {CONTROL(K1L), {200, 32, 25, 17}, {.text = Num("0,00"), .align = Align::Right, .fixed = true}},
        {CONTROL(Label4), {230, 32, 6, 20}, {.text = "*", .font = Star}},
        {CONTROL(K2L), {240, 32, 25, 17}, {.text = Num("0,00"), .align = Align::Right, .fixed = true}},
        {CONTROL(Label6), {270, 32, 6, 20}, {.text = "*", .font = Star}},
        {CONTROL(K3L), {280, 32, 25, 17}, {.text = Num("0,00"), .align = Align::Right, .fixed = true}},
        {CONTROL(Label8), {310, 32, 6, 20}, {.text = "*", .font = Star}},
        {CONTROL(K4L), {320, 32, 25, 17}, {.text = Num("0,00"), .align = Align::Right, .fixed = true}},
        {CONTROL(Label12), {350, 32, 6, 20}, {.text = "*", .font = Star}},
        {CONTROL(K5L), {360, 32, 25, 17}, {.text = Num("0,00"), .align = Align::Right, .fixed = true}},
        {CONTROL(Label14), {390, 32, 6, 20}, {.text = "*", .font = Star}},
        {CONTROL(K6L), {400, 32, 25, 17}, {.text = Num("1,00"), .align = Align::Right, .fixed = true}},
        {CONTROL(Label16), {430, 32, 6, 20}, {.text = "*", .font = Star}},
        {CONTROL(K7L), {440, 32, 25, 17}, {.text = Num("1,00"), .align = Align::Right, .fixed = true}},
        {CONTROL(Label26), {470, 32, 6, 13}, {.text = "="}},
        {CONTROL(SumaL),
         {480, 32, 49, 17},
         {.text = Num("0,00"), .font = BoldBlack, .align = Align::Right, .fixed = true}},
        {CONTROL(SumaBigL),
         {605, 16, 53, 32},
         {.text = Num("0,00"), .font = BigSum, .align = Align::Right, .vcentre = true, .announce = true}},
        {CONTROL(LK234),
         {532, 48, 135, 13},
         {.text = Num("K2*K3*K4 < K1/2= 0,00"), .font = {.bold = true, .color = tk::clRed}, .visible = false}},

        // Contract-type row
        {CONTROL(Tip1), {40, 64, 41, 22}, {.text = "I тип", .group = 1}, &TForm1::Tip1Click},
        {CONTROL(Tip2), {80, 64, 41, 22}, {.text = "II тип", .group = 1}, &TForm1::Tip1Click},
        {CONTROL(Tip3), {120, 64, 41, 22}, {.text = "III тип", .group = 1, .down = true}, &TForm1::Tip1Click},
        {CONTROL(Pension),
         {200, 68, 245, 17},
         {.text = "Пільга 50% від страхового платежу", .font = BoldBlack},
         &TForm1::PensionMouseUp},
        {CONTROL(Lim25B), {528, 64, 49, 22}, {.text = "25 500", .group = 5, .down = true}, &TForm1::Lim50BClick},
        {CONTROL(Lim50B), {576, 64, 49, 22}, {.text = "50 000", .group = 5}, &TForm1::Lim50BClick},
        {CONTROL(Lim75B), {624, 64, 49, 22}, {.text = "75 000", .group = 5}, &TForm1::Lim50BClick},
        {CONTROL(LimL), {524, 88, 155, 13}, {.text = "Ліміти відповід. по майну (грн.)"}},

        // Coefficient rows: description, tag, input, coefficient field
        {CONTROL(Label3), {40, 96, 193, 21}, {.text = "Тип транспортного засобу", .fixed = true}},
        {CONTROL(Label15), {16, 120, 17, 21}, {.text = "K1", .font = Bold, .fixed = true}},
        {CONTROL(K1_CB), {40, 120, 521, 21}, {.dropDownCount = 12, .describedBy = "Label3"}, &TForm1::K1_CBChange},
        {CONTROL(EK1), {600, 118, 41, 27}, CoefficientField("0,0", "Label15")},

        {CONTROL(Label5), {40, 148, 265, 21}, {.text = "Територія переважного використання", .fixed = true}},
        {CONTROL(Label27), {16, 172, 17, 21}, {.text = "K2", .font = Bold, .fixed = true}},
        {CONTROL(K2_CB),
         {40, 172, 521, 21},
         {.items = {"Зона 1     м. Київ",
                    "Зона 2     міста з населенням більше 1 млн. чол. (Дніпропетровськ, Донецьк, Одеса, Харків)",
                    "Зона 3     міста з населенням від 500 тис. до 1 млн. чол. (Запоріжжя, Львів, Кривий Ріг, "
                    "Миколаїв)",
                    "Зона 4     міста з населенням від 100 тис. до 500 тис. чол.",
                    "Зона 5     населені пункти з населенням до 100 тис. чол."},
          .dropDownCount = 10,
          .describedBy = "Label5"},
         &TForm1::K2_CBChange},
        {CONTROL(EK2), {600, 170, 41, 27}, CoefficientField("0,0", "Label27")},

        {CONTROL(Label7), {40, 200, 193, 21}, {.text = "Сфера використання ТЗ", .fixed = true}},
        {CONTROL(Label28), {16, 224, 17, 21}, {.text = "K3", .font = Bold, .fixed = true}},
        {CONTROL(K3_CB),
         {40, 224, 521, 21},
         {.items = {"Страхувальник - юридична особа, приватний підприємець (ПП)", "Страхувальник - фізична особа"},
          .dropDownCount = 10,
          .describedBy = "Label7"},
         &TForm1::K3_CBChange},
        {CONTROL(EK3), {600, 222, 41, 27}, CoefficientField("0,0", "Label28")},

        {CONTROL(Label9),
         {40, 252, 521, 21},
         {.text = "Водійський стаж осіб, відповідальність яких застрахована по договору ОСЦПВ", .fixed = true}},
        {CONTROL(Label29), {16, 276, 17, 21}, {.text = "K4", .font = Bold, .fixed = true}},
        {CONTROL(K4_CB),
         {40, 276, 521, 21},
         {.items = {"до 1року", "від 1 до 3 років", "від 3 до 10 років", "більше 10 років"},
          .dropDownCount = 10,
          .describedBy = "Label9"},
         &TForm1::K4_CBChange},
        {CONTROL(EK4), {600, 274, 41, 27}, CoefficientField("0,0", "Label29")},

        {CONTROL(Label10), {40, 304, 369, 21}, {.text = "Кількість осіб, зазначених в договорі ОСЦПВ", .fixed = true}},
        {CONTROL(Label30), {16, 328, 17, 21}, {.text = "K5", .font = Bold, .fixed = true}},
        {CONTROL(K5_CB),
         {40, 328, 521, 21},
         {.items = {"одна особа", "дві особи", "3-5 осіб"}, .dropDownCount = 10, .describedBy = "Label10"},
         &TForm1::K5_CBChange},
        {CONTROL(EK5), {600, 326, 41, 27}, CoefficientField("0,0", "Label30")},

        {CONTROL(Label11),
         {40, 356, 513, 21},
         {.text = "Наявність або відсутність у Страхувальника спроб шахрайства або підстав для регресних позовів",
          .fixed = true}},
        {CONTROL(Label31), {16, 380, 17, 21}, {.text = "K6", .font = Bold, .fixed = true}},
        {CONTROL(K6_CB),
         {40, 380, 521, 21},
         {.enabled = false, .items = {"Відсутність", "Наявність"}, .dropDownCount = 10, .describedBy = "Label11"},
         &TForm1::K6_CBChange},
        {CONTROL(EK6), {600, 378, 41, 27}, CoefficientField("1,0", "Label31")},

        {CONTROL(Label13), {40, 408, 489, 21}, {.text = "Строк дії договору", .fixed = true}},
        {CONTROL(Label32), {16, 432, 17, 21}, {.text = "K7", .font = Bold, .fixed = true}},
        {CONTROL(EK7), {600, 430, 41, 27}, CoefficientField("1,0", "Label32")},

        // Range buttons and step spinners of K2..K5, shown when the choice has a range
        {CONTROL(minK2B), {568, 172, 33, 22}, {.text = Num("1,5"), .visible = false}, &TForm1::minK2BClick},
        {CONTROL(maxK2B), {640, 172, 33, 22}, {.text = Num("1,8"), .visible = false}, &TForm1::maxK2BClick},
        {CONTROL(UpDownK2), {601, 196, 40, 15}, StepSpinner("Label27"), &TForm1::UpDownK2Click},
        {CONTROL(minK3B), {568, 224, 33, 22}, {.text = Num("1,5"), .visible = false}, &TForm1::minK3BClick},
        {CONTROL(maxK3B), {639, 224, 33, 22}, {.text = Num("1,8"), .visible = false}, &TForm1::maxK3BClick},
        {CONTROL(UpDownK3), {600, 248, 41, 15}, StepSpinner("Label28"), &TForm1::UpDownK3Click},
        {CONTROL(minK4B), {568, 276, 33, 22}, {.text = Num("1,5"), .visible = false}, &TForm1::minK4BClick},
        {CONTROL(maxK4B), {640, 276, 33, 22}, {.text = Num("1,8"), .visible = false}, &TForm1::maxK4BClick},
        {CONTROL(UpDownK4), {600, 300, 41, 15}, StepSpinner("Label29"), &TForm1::UpDownK4Click},
        {CONTROL(minK5B), {568, 328, 33, 22}, {.text = Num("1,5"), .visible = false}, &TForm1::minK5BClick},
        {CONTROL(maxK5B), {639, 328, 33, 22}, {.text = Num("1,8"), .visible = false}, &TForm1::maxK5BClick},
        {CONTROL(UpDownK5), {600, 352, 41, 15}, StepSpinner("Label30"), &TForm1::UpDownK5Click},

        // Category boxes, in place of the K1 list under type II
        {CONTROL(K1A), {48, 120, 41, 17}, {.text = "A", .font = Bold, .visible = false}, &TForm1::K1AClick},
        {CONTROL(K1B), {104, 120, 41, 17}, {.text = "B", .font = Bold, .visible = false}, &TForm1::K1AClick},
        {CONTROL(K1C), {160, 120, 41, 17}, {.text = "C", .font = Bold, .visible = false}, &TForm1::K1AClick},
        {CONTROL(K1D), {216, 120, 41, 17}, {.text = "D", .font = Bold, .visible = false}, &TForm1::K1AClick},
        {CONTROL(K1E), {272, 120, 41, 17}, {.text = "E", .font = Bold, .visible = false}, &TForm1::K1AClick},
        {CONTROL(K1F), {328, 120, 41, 17}, {.text = "F", .font = Bold, .visible = false}, &TForm1::K1AClick},

        // Term buttons: the button of term index i stands at 40 + 40 i
        {CONTROL(SB0), {40, 432, 41, 22}, {.text = "15 дн.", .group = 2}, &TForm1::SB0Click},
        {CONTROL(SB1), {80, 432, 41, 22}, {.text = "1 міс", .group = 2}, &TForm1::SB0Click},
        {CONTROL(SB2), {120, 432, 41, 22}, {.text = "2 міс", .group = 2}, &TForm1::SB0Click},
        {CONTROL(SB3), {160, 432, 41, 22}, {.text = "3 міс", .group = 2}, &TForm1::SB0Click},
        {CONTROL(SB4), {200, 432, 41, 22}, {.text = "4 міс", .group = 2}, &TForm1::SB0Click},
        {CONTROL(SB5), {240, 432, 41, 22}, {.text = "5 міс", .group = 2}, &TForm1::SB0Click},
        {CONTROL(SB6), {280, 432, 41, 22}, {.text = "6 міс", .group = 2}, &TForm1::SB0Click},
        {CONTROL(SB7), {320, 432, 41, 22}, {.text = "7 міс", .group = 2}, &TForm1::SB7Click},
        {CONTROL(SB8), {360, 432, 41, 22}, {.text = "8 міс", .group = 2}, &TForm1::SB7Click},
        {CONTROL(SB9), {400, 432, 41, 22}, {.text = "9 міс", .group = 2}, &TForm1::SB7Click},
        {CONTROL(SB10), {440, 432, 41, 22}, {.text = "10 міс", .group = 2}, &TForm1::SB7Click},
        {CONTROL(SB11), {480, 432, 41, 22}, {.text = "11 міс", .group = 2}, &TForm1::SB7Click},
        {CONTROL(SB12), {520, 432, 41, 22}, {.text = "12 міс", .group = 2, .down = true}, &TForm1::SB12Click},

        // Bottom strip: multi-contract discount, bonus-malus panel
        {CONTROL(Bevel2), {12, 464, 654, 9}, {.edge = tk::Edge::Top}},
        {CONTROL(ManyDogL), {16, 472, 264, 13}, {.text = "Кіл-ть договорів укладених страхувальн. одночасно:"}},
        {CONTROL(ManyDogL2), {120, 486, 83, 13}, {.text = "З Н И Ж К А !", .font = Bold}},
        {CONTROL(ManyDogB0),
         {14, 504, 70, 22},
         {.text = "1-4 (0%)", .group = 3, .down = true},
         &TForm1::ManyDogB1Click},
        {CONTROL(ManyDogB1), {84, 504, 70, 22}, {.text = "5-9 (-5%)", .group = 3}, &TForm1::ManyDogB1Click},
        {CONTROL(ManyDogB2), {154, 504, 70, 22}, {.text = "10-19 (-10%)", .group = 3}, &TForm1::ManyDogB1Click},
        {CONTROL(ManyDogB3), {224, 504, 70, 22}, {.text = "20-... (-15%)", .group = 3}, &TForm1::ManyDogB1Click},
        {CONTROL(Bevel3), {300, 468, 13, 80}, {.edge = tk::Edge::Left}},
        {CONTROL(BMEnabB),
         {312, 484, 49, 41},
         {.text = "Бонус-Малус", .font = Bold, .group = 4, .allowAllUp = true, .down = true},
         &TForm1::BMEnabBClick},
        {CONTROL(KL1), {424, 472, 87, 13}, {.text = "Кількість виплат:", .align = Align::Right}},
        {CONTROL(VuplatuE), {520, 470, 27, 21}, {.text = "0", .readOnly = true, .describedBy = "KL1"}},
        {CONTROL(VuplatuUD),
         {547, 470, 14, 21},
         Spinner(true, 0, 3, 0, true, "VuplatuE", "KL1"),
         &TForm1::KlassUDClick},
        {CONTROL(KL2), {392, 496, 123, 13}, {.text = "Клас на кінець страхув.:", .align = Align::Right}},
        {CONTROL(KlassE), {520, 494, 27, 21}, {.text = "2", .readOnly = true, .describedBy = "KL2"}},
        {CONTROL(KlassUD), {547, 494, 14, 21}, Spinner(true, -1, 13, 2, true, "", "KL2"), &TForm1::KlassUDClick},
        {CONTROL(KL3), {384, 520, 131, 13}, {.text = "Клас на початок страхув.:", .align = Align::Right}},
        {CONTROL(KlassNewE), {520, 518, 41, 21}, {.text = "3", .buttonFace = true, .describedBy = "KL3"}},
        {CONTROL(KL4), {588, 470, 65, 13}, {.text = "Коефіцієнт", .font = Bold}},
        {CONTROL(BMKoef), {600, 490, 41, 27}, CoefficientField("1,0", "KL4")},
        {CONTROL(KL5), {582, 524, 77, 13}, {.text = "Бонус-Малус", .font = Bold}},
        {CONTROL(BMOFF),
         {312, 540, 333, 13},
         {.text = "Доступ до системи Бонус-Малус закрито до 2006 року.", .font = Bold, .visible = false}},
    };
}

// clang-format on

#undef CONTROL

}  // namespace

void TForm1::BuildDesign()
{
    SetCaption("Страхомір v.3.2");
    SetClientSize(680, 554);
    for (const Row &row : DesignRows())
        row.build(*this, row);
    FinishDesign();
    NameControls();
    BindKeys();

    BindQuoteKeys();

    SetTabOrder({K1_CB, EK1,     K2_CB, EK2, K3_CB, EK3, K4_CB, EK4, K5_CB,  EK5,      K6_CB,     EK6,
                 EK7,   Pension, K1A,   K1B, K1C,   K1D, K1E,   K1F, KlassE, VuplatuE, KlassNewE, BMKoef});

    // The space bar changes the benefit under the same rule as a click.
    Pension->OnKeyToggle = [this](tk::Control *sender) { PensionMouseUp(sender, {}); };

    OnCreate = [this](tk::Window *sender) { FormCreate(sender); };
    OnClose = [this](tk::Window *sender) { FormClose(sender); };
}

TForm1::TForm1()
{
    BuildDesign();
}
