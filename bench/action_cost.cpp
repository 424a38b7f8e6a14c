// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "action_cost.h"

#include <QStringList>

#include <cstdio>
#include <vector>

#include "bare_windows.h"
#include "clock.h"
#include "input_clock.h"
#include "paired_runs.h"
#include "random_user.h"
#include "statistics.h"
#include "window/Tarvik_u1.h"

namespace bench {

// Measures random actions on the calculator window against clicks on a one-button window, then
// prints the ratios, with the picks also shown on their own. Two lambdas do the timing: each
// carries out an action, drains the event loop through FinishPaint and appends the elapsed time to
// the vector it is given. When keep is set they also feed the shared tallies by kind, by run and
// of paints. One unkept warm-up of each comes first, then the kept runs, and the printing reads
// the tallies at the end.
void ActionCostBenchmark(InputClock &app, TForm1 &form, int runs, int actionsPerRun)
{
    BareButtonWindow bare;
    // Picks open a popup list, which no button click does: they are also
    // set against the same gesture on a plain list.
    QStringList items;
    for (int i = 0; i < form.K2_CB->Items().Count(); ++i)
        items << QString::fromStdString(form.K2_CB->Items()[i]);
    BareListWindow bareList(items, [] {});
    std::vector<double> barePicks;
    PairedRuns withoutPicks;
    // The seed is fixed, so every execution starts from the same random sequence and differs only
    // where the window offers other controls.
    RandomUser user(form, 20060101);
    std::vector<std::vector<double>> byKind(kActionKinds);
    long calculatorPaints = 0, barePaints = 0;

    auto calculatorRun = [&](std::vector<double> &samples, bool keep) {
        for (int n = 0; n < actionsPerRun; ++n) {
            // The action is drawn before the clock starts, so searching the window for a usable
            // control is not part of the sample.
            const Action action = user.Next();
            const long paints = app.Paints();
            const std::int64_t start = NowNs();
            Perform(action);
            // This belongs inside the timed span: widgets repaint through later events, so the
            // handlers may have returned while the window still shows the old state.
            app.FinishPaint();
            const double us = double(NowNs() - start) / 1e3;
            // Nanoseconds become microseconds here: 2,500,000 ns is stored as 2500.
            samples.push_back(us);
            if (keep) {
                // The enumerator's value is the index, so kActionKinds must stay equal to the
                // number of kinds or this writes outside byKind.
                byKind[std::size_t(action.kind)].push_back(us);
                // back() needs the vector that the main loop adds before each run. The warm-up has
                // none yet, but passes keep as false and never gets here.
                if (action.kind != ActionKind::Pick)
                    withoutPicks.calculator.back().push_back(us);
                calculatorPaints += app.Paints() - paints;
            }
        }
    };
    auto bareRun = [&](std::vector<double> &samples, bool keep) {
        for (int n = 0; n < actionsPerRun; ++n) {
            const long paints = app.Paints();
            const std::int64_t start = NowNs();
            bare.Click();
            app.FinishPaint();
            samples.push_back(double(NowNs() - start) / 1e3);
            if (keep)
                barePaints += app.Paints() - paints;
        }
        // One plain-list pick is made for every five actions, so 250 actions give 50 picks. They
        // go into barePicks alone, which keeps popup costs out of the one-button samples and paint
        // counts.
        for (int n = 0; keep && n < actionsPerRun / 5; ++n) {
            const std::int64_t start = NowNs();
            bareList.Pick(user.Below(bareList.Count()));
            app.FinishPaint();
            barePicks.push_back(double(NowNs() - start) / 1e3);
        }
    };

    std::vector<double> warmUp;
    calculatorRun(warmUp, false);
    bareRun(warmUp, false);

    PairedRuns result;
    for (int run = 0; run < runs; ++run) {
        std::vector<double> calculator, plain;
        withoutPicks.calculator.emplace_back();
        // Even runs start with the calculator and odd runs with the plain window, so that a slow
        // drift in machine speed does not always fall on the same side.
        if (run % 2 == 0) {
            calculatorRun(calculator, true);
            bareRun(plain, true);
        } else {
            bareRun(plain, true);
            calculatorRun(calculator, true);
        }
        result.calculator.push_back(std::move(calculator));
        withoutPicks.bare.push_back(plain);
        result.bare.push_back(std::move(plain));
    }

    // Converting runs first makes the product and the later per-action averages floating point: 21
    // runs of 250 give 5250.0.
    const double actions = double(runs) * actionsPerRun;
    std::printf(
        "Action cost, first input event to handlers done and window repainted: %d runs x %d actions,\n"
        "  alternating (random clicks, presses, keys, picks, pastes, types, arrows; bare: one button\n"
        "  that writes one label; paints and repaint requests per action: %.1f vs %.1f)\n",
        runs, actionsPerRun, double(calculatorPaints) / actions, double(barePaints) / actions);
    result.Print("us");
    // The percentile is taken inside each run before the median across runs, so one disturbed run
    // has little pull on the result.
    const double p99 = PairedRuns::RunMedianOf(result.calculator, 99);
    const double p99Bare = PairedRuns::RunMedianOf(result.bare, 99);
    std::printf("  RESULT action-p99-ratio %.2f (goal <= 3): p99 %.1f us vs %.1f us; median %.1f us vs %.1f us\n",
                p99 / p99Bare, p99, p99Bare, PairedRuns::RunMedianOf(result.calculator, 50),
                PairedRuns::RunMedianOf(result.bare, 50));
    const double median = PairedRuns::RunMedianOf(result.calculator, 50);
    const double medianBare = PairedRuns::RunMedianOf(result.bare, 50);
    std::printf("  RESULT action-median-ratio %.2f (goal <= 3): median %.1f us vs %.1f us\n", median / medianBare,
                median, medianBare);
    std::printf("  the same without the picks (median over runs):\n");
    // The bare figure can be reused as it is, because result.bare holds button clicks only.
    PrintSideBySide("99th percentile", PairedRuns::RunMedianOf(withoutPicks.calculator, 99), p99Bare, "us");
    const std::vector<double> &picks = byKind[std::size_t(ActionKind::Pick)];
    std::printf("  picks against picks on a plain list (all runs):\n");
    PrintSideBySide("median", Median(picks), Median(barePicks), "us");
    PrintSideBySide("99th percentile", Percentile(picks, 99), Percentile(barePicks, 99), "us");
    std::printf("  calculator by kind of action, all runs:   count   median us      p99 us\n");
    for (int k = 0; k < kActionKinds; ++k) {
        const std::vector<double> &samples = byKind[std::size_t(k)];
        std::printf("    %-36s %7zu %11.1f %11.1f\n", NameOf(ActionKind(k)), samples.size(), Median(samples),
                    Percentile(samples, 99));
    }
}

}  // namespace bench
