#include "toolkit/application.h"

#include <QApplication>
#include <QFont>

#include "toolkit/message_box.h"
#include "toolkit/number_text.h"
#include "toolkit/qt_bridge.h"
#include "toolkit/window.h"

namespace tk {

namespace {
App theApplication;

int qtArgc = 1;
char qtProgramName[] = "strahomir";
char *qtArgv[] = {qtProgramName, nullptr};
}  // namespace

App *const Application = &theApplication;

App::~App()
{
    // Windows still kept when Qt is already gone cannot be taken down any
    // more; the process is ending, so they are let go.
    if (QApplication::instance() == nullptr)
        for (auto &form : forms_)
            static_cast<void>(form.release());
}

void App::Initialize()
{
    if (QApplication::instance() == nullptr) {
        // The program takes nothing from its command line.
        new QApplication(qtArgc, qtArgv);
    }
    QApplication::setApplicationName(QStringLiteral("strahomir"));
    QApplication::setDesktopFileName(QStringLiteral("strahomir"));
    // Widgets without a font of their own (a list's popup, a message box)
    // take the design's face, so no other face need be loaded.
    QApplication::setFont(QtFont(FontSpec{}));
    // Read the user's decimal separator now, as a desktop program does at start.
    DecimalSeparator();
}

void App::Adopt(std::unique_ptr<Window> form)
{
    Window *w = form.get();
    forms_.push_back(std::move(form));
    w->Created();
}

void App::Run()
{
    Window *main = MainForm();
    if (main == nullptr)
        return;
    main->ShowWindow();
    if (runner_) {
        ProcessMessages();
        runner_();
        return;
    }
    QApplication::exec();
}

void App::ProcessMessages()
{
    QApplication::processEvents();
}

void App::Reset()
{
    forms_.clear();
}

void App::ShowException(const std::exception &e)
{
    std::string text = e.what();
    // The standard box ends a message with a full stop unless its last
    // character sorts at or below one (".", "!", ")" and the like).
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    ShowBox({BoxKind::Exception, title_, text});
}

}  // namespace tk
