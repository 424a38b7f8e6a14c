// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Amounts keep their kopecks when something in the process has lowered the
// x87 precision control, as a DLL may on Windows: the payment examples are
// entered through the driver, with real input, under 53-bit and 24-bit
// precision, and the control word is found as it was left after each one.
#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "driver/actions.h"
#include "driver/script.h"
#include "kernel/extended_precision.h"

namespace {

int passed = 0, failed = 0;

void Check(bool ok, const std::string &what)
{
    if (ok) {
        ++passed;
    } else {
        ++failed;
        std::cout << "FAIL " << what << '\n';
    }
}

// The text of a control in the last dump line of the driver's output.
std::string TextIn(const std::string &out, const std::string &control)
{
    const std::size_t dump = out.rfind("{\"dump\"");
    const std::size_t at = out.find('"' + control + "\": {", dump == std::string::npos ? 0 : dump);
    if (at == std::string::npos)
        return "<no " + control + ">";
    const std::size_t text = out.find("\"text\": \"", at);
    if (text == std::string::npos)
        return "<no text>";
    const std::size_t from = text + 9;
    return out.substr(from, out.find('"', from) - from);
}

std::string RunScript(const std::vector<std::string> &lines)
{
    std::ostringstream out;
    std::streambuf *was = std::cout.rdbuf(out.rdbuf());
    driver::Script script(lines);
    const int status = script.Run();
    std::cout.rdbuf(was);
    if (status != 0)
        return "<exit " + std::to_string(status) + ">";
    return out.str();
}

struct Example {
    const char *name;
    std::vector<std::string> actions;
    const char *suma;
    const char *sumaBig;
};

// B1 in Kyiv, a natural person driving for over 10 years, one person named.
const std::vector<std::string> privateCar{"pick K1_CB 2", "pick K2_CB 0", "pick K3_CB 1",
                                          "pick K4_CB 3", "pick K5_CB 0", "pick K6_CB 0"};

std::vector<std::string> With(std::vector<std::string> lines, const std::vector<std::string> &more)
{
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

const std::vector<Example> examples{
    {"no bound", privateCar, "279,39", "279,39"},
    {"the benefit", With(privateCar, {"click Pension"}), "279,39", "139,70"},
    {"upper bound",
     {"pick K1_CB 0", "pick K2_CB 0", "pick K3_CB 0", "pick K4_CB 0", "pick K5_CB 0", "pick K6_CB 0"},
     "155,83",
     "63,75"},
    {"lower bound",
     {"pick K1_CB 9", "pick K2_CB 4", "pick K3_CB 1", "pick K4_CB 3", "pick K5_CB 0", "pick K6_CB 0"},
     "469,59",
     "1867,93"},
    {"class M, a history and the 15 % discount",
     {"pick K1_CB 4", "pick K2_CB 2", "pick K3_CB 0", "pick K4_CB 2", "pick K5_CB 2", "pick K6_CB 1", "click ManyDogB3",
      "arrow KlassUD prev", "arrow KlassUD prev", "arrow KlassUD prev", "arrow VuplatuUD next"},
     "1069,65",
     "2227,55"},
};

void PaymentExamplesUnder(int field, const char *bits)
{
    for (const Example &example : examples) {
        std::vector<std::string> lines{"date 2026-03-01", "decimal ,", "start"};
        lines.insert(lines.end(), example.actions.begin(), example.actions.end());
        lines.push_back("dump");
        SetX87PrecisionField(field);
        const std::string out = RunScript(lines);
        const int after = X87PrecisionField();
        SetX87PrecisionField(3);
        const std::string name = std::string(example.name) + " under " + bits;
        Check(TextIn(out, "SumaL") == example.suma, name + ": SumaL " + TextIn(out, "SumaL"));
        Check(TextIn(out, "SumaBigL") == example.sumaBig, name + ": SumaBigL " + TextIn(out, "SumaBigL"));
        Check(after == field, name + ": the precision left behind is " + std::to_string(after));
    }
}

// 1 + 2^-60 needs the 64-bit significand: under a lowered control word it
// rounds to 1 unless the guard has raised it.
long double OnePlusTiny()
{
    volatile long double one = 1;
    volatile long double tiny = std::ldexp(1.0L, -60);
    return one + tiny;
}

void GuardRaisesAndRestores()
{
    for (const int field : {0, 2, 3}) {
        SetX87PrecisionField(field);
        long double inside = 0;
        {
            const ExtendedPrecision full;
            inside = OnePlusTiny();
        }
        const int after = X87PrecisionField();
        const long double outside = OnePlusTiny();
        SetX87PrecisionField(3);
        const std::string name = "precision field " + std::to_string(field);
        Check(inside != 1, name + ": 1 + 2^-60 is exact under the guard");
        Check(after == field, name + ": the guard puts the control word back");
        Check((outside != 1) == (field == 3), name + ": outside the guard the lowered precision holds");
    }
}

}  // namespace

int main()
{
    driver::PrepareProcess();
    GuardRaisesAndRestores();
    PaymentExamplesUnder(2, "53 bits");
    PaymentExamplesUnder(0, "24 bits");
    std::cout << passed << " passed, " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}
