// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "check.h"

int main(int argc, char **argv)
{
    return check::Run(argc, argv);
}
