// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs the tests of the Win32 backend: each builds a small window of toolkit
// controls and acts on it through real input, where the native controls would
// not keep the toolkit's rules by themselves.
#include <windows.h>

#include <uxtheme.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "check.h"
#include "toolkit/application.h"
#include "toolkit/message_box.h"

int main(int argc, char **argv)
{
    // Wine's desktop, as Windows', draws with visual styles; with
    // STRAHOMIR_TEST_CLASSIC=1 the controls are drawn without them, as on a
    // desktop of the classic look, so that both ways of drawing are tried.
    if (const char *classic = std::getenv("STRAHOMIR_TEST_CLASSIC"); classic && std::strcmp(classic, "1") == 0)
        SetThemeAppProperties(STAP_ALLOW_NONCLIENT);
    tk::Application->Initialize();
    // A box that a handler raised would wait for a person: it is recorded.
    tk::SetBoxHook([](const tk::BoxRequest &box) {
        std::printf("box: %s: %s\n", box.title.c_str(), box.text.c_str());
        check::Record(false, __FILE__, __LINE__, "a message box came up");
    });
    return check::Run(argc, argv);
}
