// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The time of one change of a coefficient list, from the input event that
// makes it to the end of the recomputation it starts.
#pragma once

class TForm1;

namespace bench {

class InputClock;

void ListChangeBenchmark(InputClock &app, TForm1 &form, int runs, int changesPerRun);

}  // namespace bench
