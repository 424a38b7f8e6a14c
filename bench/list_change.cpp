// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "list_change.h"

#include <cstdio>
#include <functional>
#include <vector>

#include "bare_windows.h"
#include "clock.h"
#include "driver/actions.h"
#include "input_clock.h"
#include "paired_runs.h"
#include "random_user.h"
#include "window/Tarvik_u1.h"

namespace bench {

// Times list changes from the arrival of the input event to the return of the change handler, for
// six calculator lists and for one plain list. Both sides report through the same record callback,
// which writes to whatever vector recording points at and ignores changes while it is null. The
// run lambdas set that pointer, make random gestures until enough samples have arrived, and clear
// it again. A warm-up of each side precedes the alternating runs whose figures are printed.
void ListChangeBenchmark(InputClock &app, TForm1 &form, int runs, int changesPerRun)
{
    std::vector<double> *recording = nullptr;
    auto record = [&] {
        // LastInput() is the start of the outermost input event, so typing several characters
        // gives a separate sample for each key that triggers a change, timed from that key.
        if (recording)
            recording->push_back(double(NowNs() - app.LastInput()) / 1e3);
    };

    // The change handlers run inside the delivery of the input event, and
    // each ends with the recomputation of the payment: when one returns, the
    // window's figures are final.
    for (tk::DropDownList *list : {form.K1_CB, form.K2_CB, form.K3_CB, form.K4_CB, form.K5_CB, form.K6_CB}) {
        // The capture copies the old handler before the assignment replaces it, so the wrapper
        // calls the original and not itself. Recording after it returns puts its whole work inside
        // the sample.
        list->OnChange = [handler = list->OnChange, record](tk::Control *sender) {
            handler(sender);
            record();
        };
    }
    QStringList items;
    for (int i = 0; i < form.K1_CB->Items().Count(); ++i)
        items << QString::fromStdString(form.K1_CB->Items()[i]);
    BareListWindow bare(items, record);

    RandomUser user(form, 20260301);
    std::vector<std::string> itemTexts;
    for (const QString &item : items)
        itemTexts.push_back(item.toStdString());

    auto calculatorRun = [&](std::vector<double> &samples) {
        recording = &samples;
        // The loop counts samples, not gestures, because a gesture may cause no change or several.
        // A run can therefore end slightly above changesPerRun; the second limit stops it after
        // ten tries per wanted sample, 2000 for 200.
        for (int n = 0; int(samples.size()) < changesPerRun && n < 10 * changesPerRun; ++n) {
            // Now and then another contract type, so that every list and
            // every table of the tariff takes its turn.
            if (n % 40 == 39) {
                // Recording is off during the switch, so list changes set off by this click do not
                // count as samples.
                recording = nullptr;
                // The two draws give each type one chance in three: Below(3) picks the first, and
                // Below(2) halves the remaining two thirds.
                driver::Click(*(user.Below(3) == 0 ? form.Tip1 : user.Below(2) == 0 ? form.Tip2 : form.Tip3));
                recording = &samples;
            }
            Perform(user.NextListChange());
        }
        recording = nullptr;
    };
    auto bareRun = [&](std::vector<double> &samples) {
        recording = &samples;
        for (int n = 0; int(samples.size()) < changesPerRun && n < 10 * changesPerRun; ++n) {
            // Rolls 0 and 1 pick, 2 pastes and 3 types, the same two-to-one-to-one mix that
            // NextListChange draws for the calculator.
            const int roll = user.Below(4);
            if (roll < 2)
                bare.Pick(user.Below(bare.Count()));
            else if (roll == 2)
                bare.Paste(bare.Item(user.Below(bare.Count())));
            else
                bare.Type(QString::fromStdString(user.TextFor(itemTexts)));
        }
        recording = nullptr;
    };

    std::vector<double> warmUp;
    calculatorRun(warmUp);
    // Needed because bareRun stops on the size of the vector: with the calculator's samples still
    // in it, the plain window could finish its warm-up without a single gesture.
    warmUp.clear();
    bareRun(warmUp);

    PairedRuns result;
    for (int run = 0; run < runs; ++run) {
        std::vector<double> calculator, plain;
        // Swapping the order on odd runs spreads any drift in machine speed over both sides.
        if (run % 2 == 0) {
            calculatorRun(calculator);
            bareRun(plain);
        } else {
            bareRun(plain);
            calculatorRun(calculator);
        }
        result.calculator.push_back(std::move(calculator));
        result.bare.push_back(std::move(plain));
    }

    std::printf(
        "List change, input event to finished recomputation: %d runs x %d changes, alternating\n"
        "  (picks, pastes and typed keys on K1_CB..K6_CB; bare: one list that writes one label)\n",
        runs, changesPerRun);
    result.Print("us");
    std::printf("  RESULT list-change median %.1f us, p99 %.1f us (bare %.1f us, %.1f us)\n",
                PairedRuns::RunMedianOf(result.calculator, 50), PairedRuns::RunMedianOf(result.calculator, 99),
                PairedRuns::RunMedianOf(result.bare, 50), PairedRuns::RunMedianOf(result.bare, 99));
}

}  // namespace bench
