// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// strahomir-bench-interaction list|actions [RUNS] [PER_RUN]
//
// Runs the real calculator window in this process, next to a bare Qt window,
// and times what a person does to both with real input events:
//   list     one change of a coefficient list, input event to recomputation;
//   actions  one random action, input event to repainted window.
// The runs of the two windows alternate; the figures are medians over runs.
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "action_cost.h"
#include "input_clock.h"
#include "list_change.h"
#include "toolkit/application.h"
#include "toolkit/calendar.h"
#include "toolkit/message_box.h"
#include "toolkit/number_text.h"
#include "window/Tarvik_u1.h"
#include "window/program.h"

namespace {
// The offscreen platform's notes on what it cannot do would fill the output.
void Quiet(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg)
        return;
    std::cerr << message.toStdString() << std::endl;
}
}  // namespace

int main(int argc, char **argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode != "list" && mode != "actions") {
        std::fprintf(stderr, "usage: strahomir-bench-interaction list|actions [RUNS] [PER_RUN]\n");
        return 2;
    }
    const int runs = argc > 2 ? std::atoi(argv[2]) : 21;
    const int perRun = argc > 3 ? std::atoi(argv[3]) : (mode == "list" ? 200 : 250);
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(Quiet);

    int qtArgc = 1;
    char name[] = "strahomir";
    char *qtArgv[] = {name, nullptr};
    bench::InputClock app(qtArgc, qtArgv);

    // A day on which every part of the window is open.
    tk::SetToday(tk::CalendarDate{2026, 3, 1});
    tk::SetDecimalSeparator(',');
    long boxes = 0;
    tk::SetBoxHook([&boxes](const tk::BoxRequest &) { ++boxes; });

    StartUp();
    tk::Application->SetRunner([&] {
        if (mode == "list")
            bench::ListChangeBenchmark(app, *Form1, runs, perRun);
        else
            bench::ActionCostBenchmark(app, *Form1, runs, perRun);
    });
    tk::Application->Run();
    std::printf("  (the calculator showed %ld message boxes, recorded and closed at once)\n", boxes);
    tk::Application->Reset();
    Form1 = nullptr;
    return 0;
}
