// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The time of one user action, from its first input event until its handlers
// have run and the window has been repainted.
#pragma once

class TForm1;

namespace bench {

class InputClock;

void ActionCostBenchmark(InputClock &app, TForm1 &form, int runs, int actionsPerRun);

}  // namespace bench
