// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The program entry: start-up and the event loop under one exception guard.
#pragma once

// Initialises the application, sets its title and creates the window, whose
// create handler runs; the window is not shown yet.
void StartUp();

// The whole program: start-up, then the event loop until the window closes.
int RunStrahomir();
