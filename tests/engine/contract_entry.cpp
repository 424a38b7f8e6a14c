// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "contract_entry.h"

#include <cstdlib>

#include "tariff/tariff_in_hundredths.h"

namespace {

const char *const TypeButton[3] = {"Tip1", "Tip2", "Tip3"};
// Entry 0 keeps the index equal to the contract's limit; Enter clicks only entries 1 and 2.
const char *const LimitButton[3] = {"Lim25B", "Lim50B", "Lim75B"};
// The boxes are used for type 1 alone; the other types choose their category from the K1_CB list.
const char *const CategoryBox[6] = {"K1A", "K1B", "K1C", "K1D", "K1E", "K1F"};
const char *const DiscountButton[4] = {"ManyDogB0", "ManyDogB1", "ManyDogB2", "ManyDogB3"};

// Performs the actions in turn until one cannot be done, and keeps why.
struct Steps {
    test::Calculator &calc;
    // Empty while every action so far has worked; afterwards it holds the first failure.
    std::string failure;

    // Once an action has failed the rest are skipped, so a later failure cannot hide the first
    // one.
    void act(const std::string &line)
    {
        if (failure.empty())
            failure = calc.act(line);
    }
    void click(const std::string &name) { act("click " + name); }
    // A negative index means nothing is picked, and the list is left as it stands.
    void pick(const std::string &name, int index)
    {
        if (index >= 0)
            act("pick " + name + " " + std::to_string(index));
    }
    void arrow(const std::string &name, const std::string &direction, int times)
    {
        for (int i = 0; i < times; ++i)
            act("arrow " + name + " " + direction);
    }
    // Moves coefficient k up from the bottom of its range, so its list must be picked first. With
    // k 3 and up 2 it sends "arrow UpDownK3 next" twice; ToMax takes one click on maxK3B.
    void adjust(int k, const InRange &where)
    {
        const std::string n = std::to_string(k);
        if (where.up == InRange::ToMax)
            click("maxK" + n + "B");
        else
            arrow("UpDownK" + n, "next", where.up);
    }
};

// The value adjust should reach, in hundredths: a range from 150 to 180 with up 3 gives 153.
// Nothing clamps the sum, so up has to stay within the range.
int At(const tariff_copy::Range &range, const InRange &where)
{
    return where.up == InRange::ToMax ? range.max : range.min + where.up;
}

}  // namespace

// Returns the first failure, or "" when everything was entered. The type comes first because its
// click can empty the persons list, and the picks come before the adjustments that count from
// their minimum. Zero limit, discount, class steps and claims send nothing, so the calculator must
// still be as it opened.
std::string Enter(test::Calculator &calc, const Contract &c)
{
    Steps s{calc, ""};
    s.click(TypeButton[c.type]);
    s.click("SB" + std::to_string(c.term));
    if (c.limit != 0)
        s.click(LimitButton[c.limit]);
    if (c.type == 1) {
        if (c.category >= 0)
            s.click(CategoryBox[c.category]);
    } else {
        s.pick("K1_CB", c.category);
    }
    s.pick("K2_CB", c.zone);
    s.pick("K3_CB", c.insured);
    s.pick("K4_CB", c.experience);
    s.pick("K5_CB", c.persons);
    s.pick("K6_CB", c.history);
    s.adjust(2, c.k2);
    s.adjust(3, c.k3);
    s.adjust(4, c.k4);
    s.adjust(5, c.k5);
    if (c.benefit)
        s.click("Pension");
    if (c.discount != 0)
        s.click(DiscountButton[c.discount]);
    // The sign gives the direction and the size the number of steps: -2 sends "prev" twice, and 0
    // sends nothing.
    s.arrow("KlassUD", c.pastClassSteps > 0 ? "next" : "prev", std::abs(c.pastClassSteps));
    s.arrow("VuplatuUD", "next", c.claims);
    return s.failure;
}

// Works out the expected factors from the tariff tables alone, without asking the calculator, so
// the two can be compared. Factors are in hundredths, 100 being 1, and a choice not made mostly
// counts as 0.
expected::Factors FactorsOf(const Contract &c)
{
    using namespace tariff_copy;
    auto k1 = [&] {
        if (c.type == 1)
            return c.category >= 0 ? K1Box[c.category] : K1NoBox;
        return c.category >= 0 ? K1[c.type][c.category] : 0;
    };
    // Limits 1 and 2 have one fixed value for each zone, whatever the type, so c.k2 counts only
    // under limit 0.
    auto k2 = [&] {
        if (c.zone < 0)
            return 0;
        if (c.limit == 1)
            return K2Limit50[c.zone];
        if (c.limit == 2)
            return K2Limit75[c.zone];
        return At(K2[c.type][c.zone], c.k2);
    };
    // A type click empties the persons list under types I and III; type II
    // fills in "одна особа", and type I counts an empty list as 1.
    auto k5 = [&] {
        if (c.type != 2)
            return 100;
        return c.persons >= 0 ? At(K5[2][c.persons], c.k5) : 0;
    };
    // Row 2 is the class before any step. One step up reads row 3, two down read row 0, and three
    // down give -1, which stands for ClassM. The claims then pick the new class in that row.
    const int past = 2 + c.pastClassSteps;
    return {
        .k = {k1(), k2(), c.insured >= 0 ? At(K3[c.type][c.insured], c.k3) : 0,
              c.experience >= 0 ? At(K4[c.type][c.experience], c.k4) : 0, k5(),
              // No history picked: the field keeps its opening 1.
              c.history >= 0 ? K6[c.history] : 100, K7[c.term]},
        .bonusMalus = BonusMalus[NewClass[past < 0 ? ClassM : past][c.claims]],
        .benefit = c.benefit,
        .discount = c.discount,
    };
}

// Names a contract in one line for a test's messages. Indices are printed as stored, from 0,
// except the zone, which is printed from 1.
std::string Describe(const Contract &c)
{
    static const char *const types[3] = {"I", "II", "III"};
    static const char *const categories[12] = {"A1", "A2", "B1", "B2", "B3", "B4", "C1", "C2", "D1", "D2", "E", "F"};
    static const char *const boxes[6] = {"A", "B", "C", "D", "E", "F"};
    static const char *const limits[3] = {"25 500", "50 000", "75 000"};
    auto item = [](int i) { return i < 0 ? std::string("-") : std::to_string(i); };
    auto where = [](const InRange &r) {
        return r.up == InRange::ToMax ? std::string("max")
               : r.up == 0            ? std::string("min")
                                      : "+" + std::to_string(r.up);
    };
    std::string d = std::string("type ") + types[c.type] + ", ";
    if (c.category < 0)
        d += c.type == 1 ? "no box" : "no category";
    else
        d += c.type == 1 ? std::string("box ") + boxes[c.category] : categories[c.category];
    d += ", zone " + (c.zone < 0 ? std::string("-") : std::to_string(c.zone + 1));
    d += ", insured " + item(c.insured) + ", experience " + item(c.experience);
    d += ", persons " + item(c.persons) + ", history " + item(c.history);
    d += ", term " + std::to_string(c.term) + ", limit " + limits[c.limit];
    d += ", K2 " + where(c.k2) + " K3 " + where(c.k3) + " K4 " + where(c.k4) + " K5 " + where(c.k5);
    if (c.benefit)
        d += ", benefit";
    if (c.discount)
        d += ", discount " + std::to_string(c.discount);
    // Either one being set prints both, so no steps and two claims read "class 0 claims 2".
    if (c.pastClassSteps || c.claims)
        d += ", class " + std::to_string(c.pastClassSteps) + " claims " + std::to_string(c.claims);
    return d;
}
