// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/program.h"

int main()
{
    return RunStrahomir();
}
