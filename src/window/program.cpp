#include "window/program.h"

#include "toolkit/application.h"
#include "toolkit/exceptions.h"
#include "window/Tarvik_u1.h"

TForm1 *Form1 = nullptr;

void StartUp()
{
    tk::Application->Initialize();
    tk::Application->SetTitle("Страхомір");
    tk::Application->CreateForm(Form1);
}

int RunStrahomir()
{
    // An error that escapes start-up or the loop is shown, and the program ends.
    try {
        StartUp();
        tk::Application->Run();
    } catch (const tk::Exception &e) {
        tk::Application->ShowException(e);
    }
    tk::Application->Reset();
    Form1 = nullptr;
    return 0;
}
