// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// strahomir-script: runs the calculator window on a script of user actions
// and prints what it shows, as JSON lines.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <iostream>

#include "driver/actions.h"
#include "driver/script.h"
#include "driver/win32/script_file.h"

// wmain: the command line comes as UTF-16, so any file name can be given.
int wmain(int argc, wchar_t **argv)
{
    // Messages too end in a line feed alone.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    if (argc > 2) {
        std::cerr << "usage: strahomir-script [FILE]" << std::endl;
        return 2;
    }
    const wchar_t *path = argc == 2 ? argv[1] : nullptr;
    auto lines = driver::ReadScript(path);
    if (!lines) {
        std::cerr << "strahomir-script: cannot read " << (path ? driver::Utf8Path(path) : "standard input")
                  << std::endl;
        return 2;
    }

    driver::PrepareProcess();

    return driver::Script(std::move(*lines)).Run();
}
