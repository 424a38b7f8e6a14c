// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/program.h"

#include "toolkit/application.h"
#include "toolkit/exceptions.h"
#include "window/Tarvik_u1.h"
#include "window/application_icon.h"

TForm1 *Form1 = nullptr;

void StartUp()
{
    tk::Application->Initialize();
    tk::Application->SetTitle("Страхомір");
    tk::Application->SetIcon(ApplicationIcon());
    tk::Application->CreateForm(Form1);
}

namespace {
// The window goes with the program, however it ends, while Qt is still there
// to take its widgets down.
struct WindowLifetime {
    ~WindowLifetime()
    {
        tk::Application->Reset();
        Form1 = nullptr;
    }
};
}  // namespace

int RunStrahomir()
{
    const WindowLifetime lifetime;
    // An error that escapes start-up or the loop is shown, and the program ends.
    try {
        StartUp();
        tk::Application->Run();
    } catch (const tk::Exception &e) {
        tk::Application->ShowException(e);
    }
    return 0;
}
