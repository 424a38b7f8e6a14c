// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/platform.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>
#include <QWindow>

#include "toolkit/qt/accessible.h"
#include "toolkit/qt/application_start.h"
#include "toolkit/qt/png_icon.h"
#include "toolkit/qt/qt_bridge.h"
#include "toolkit/qt/title_bar.h"

namespace tk::platform {

namespace {
int qtArgc = 1;
char qtProgramName[] = "strahomir";
char *qtArgv[] = {qtProgramName, nullptr};

// The window an application-modal box blocks: the active one, or else the
// first main window on screen.
QWidget *BlockedWindow()
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() == Qt::Window && w->windowHandle())
            return w;
    return nullptr;
}
}  // namespace

void Initialize()
{
    if (QApplication::instance() == nullptr) {
        // The program takes nothing from its command line.
        StartApplication(qtArgc, qtArgv);
    }
    // Screen readers see the controls as the toolkit's own, not as Qt's.
    InstallAccessibleFactory();
    QApplication::setApplicationName(QStringLiteral("strahomir"));
    QApplication::setDesktopFileName(QStringLiteral("strahomir"));
    // Widgets without a font of their own (a list's popup, a message box)
    // take the design's face, so no other face need be loaded.
    QApplication::setFont(QtFont(FontSpec{}));
    // The texts Qt draws itself (a field's context menu, a box's button)
    // speak Ukrainian, as the whole window does, whatever the desktop's language.
    static QTranslator *ukrainian = nullptr;
    if (!ukrainian) {
        ukrainian = new QTranslator(QApplication::instance());
        if (ukrainian->load(QStringLiteral("qtbase_uk"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QApplication::installTranslator(ukrainian);
    }
}

bool Initialized()
{
    return QApplication::instance() != nullptr;
}

void RunEventLoop()
{
    QApplication::exec();
}

void ProcessMessages()
{
    QApplication::processEvents();
}

void Post(std::function<void()> task)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, std::move(task), Qt::QueuedConnection);
}

void SetApplicationIcon(const std::vector<std::string_view> &pngImages)
{
    QApplication::setWindowIcon(PngIcon(pngImages));
}

void ShowErrorBox(const BoxRequest &box)
{
    QMessageBox dialog(QMessageBox::Critical, QtText(box.title), QtText(box.text), QMessageBox::Ok);
    if (OwnTitleBars()) {
        dialog.setWindowFlags(OwnTitleBarFlags(Qt::Dialog, Qt::WindowCloseButtonHint));
        dialog.setContentsMargins(0, AddTitleBar(&dialog), 0, 0);
        // The box has no owner window; on Wayland only a transient parent
        // keeps it in front of the window it blocks when that one is clicked.
        if (QWidget *blocked = BlockedWindow()) {
            dialog.winId();
            dialog.windowHandle()->setTransientParent(blocked->windowHandle());
        }
    }
    dialog.exec();
}

char SystemDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    if (point.size() == 1 && point.at(0).unicode() < 0x80)
        return static_cast<char>(point.at(0).unicode());
    return '.';  // a separator outside ASCII cannot be typed into the fields
}

CalendarDate Today()
{
    const QDate today = QDate::currentDate();
    return {today.year(), today.month(), today.day()};
}

void SetClipboardText(const std::string &text)
{
    QApplication::clipboard()->setText(QtText(text));
}

Color WindowTextColor()
{
    const QColor c = QApplication::palette().color(QPalette::WindowText);
    return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
            static_cast<std::uint8_t>(c.blue())};
}

}  // namespace tk::platform
