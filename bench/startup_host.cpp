// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// strahomir-bench-startup-host calculator|calculator-phases|bare|bare-text
//
// Starts one program, waits for its first frame and an idle loop, prints the
// monotonic times of the steps on the way ("main", ..., "idle") and ends.
// "calculator" starts the real program as its entry does; "calculator-phases"
// takes the same steps one by one, to tell which of them costs; "bare" is an
// empty Qt Widgets window of the calculator's size, the floor to compare with;
// "bare-text" is that window with one line of text in the calculator's face,
// the floor of any window that shows text (it loads the font database).
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "clock.h"
#include "first_frame.h"
#include "toolkit/application.h"
#include "toolkit/qt/qt_bridge.h"
#include "toolkit/window.h"
#include "window/Tarvik_u1.h"
#include "window/program.h"

namespace {

std::vector<std::pair<const char *, std::int64_t>> marks;

void Mark(const char *what)
{
    marks.emplace_back(what, bench::NowNs());
}

void PrintMarks()
{
    for (const auto &[what, at] : marks)
        std::printf("%s %lld\n", what, static_cast<long long>(at));
    std::fflush(stdout);
}

// Quits the loop at the first idle moment after the window's first paint.
void QuitWhenShown(QWidget *window)
{
    new bench::FirstFrame(window, [](std::int64_t painted, std::int64_t idle) {
        marks.emplace_back("painted", painted);
        marks.emplace_back("idle", idle);
        QApplication::quit();
    });
}

int Calculator(bool phases)
{
    if (phases) {
        tk::Application->Initialize();
        Mark("application");
        tk::Application->SetTitle("Страхомір");
        tk::Application->CreateForm(Form1);
        Mark("window");
    } else {
        StartUp();
        Mark("window");
    }
    QuitWhenShown(tk::WidgetOf(*Form1));
    tk::Application->Run();
    tk::Application->Reset();
    Form1 = nullptr;
    return 0;
}

int Bare(bool withText)
{
    static int argc = 1;
    static char name[] = "strahomir-bare";
    static char *argv[] = {name, nullptr};
    QApplication app(argc, argv);
    Mark("application");
    QWidget window;
    window.setWindowTitle(QStringLiteral("Страхомір"));
    window.setFixedSize(680, 554);
    if (withText) {
        auto *label = new QLabel(QStringLiteral("Страховий платіж (грн.) = "), &window);
        label->setFont(tk::QtFont(tk::FontSpec{}));
        label->setGeometry(16, 32, 130, 17);
    }
    Mark("window");
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    QuitWhenShown(&window);
    return QApplication::exec();
}

}  // namespace

int main(int argc, char **argv)
{
    Mark("main");
    const std::string mode = argc == 2 ? argv[1] : "";
    int status = 2;
    if (mode == "calculator")
        status = Calculator(false);
    else if (mode == "calculator-phases")
        status = Calculator(true);
    else if (mode == "bare")
        status = Bare(false);
    else if (mode == "bare-text")
        status = Bare(true);
    else {
        std::fprintf(stderr, "usage: strahomir-bench-startup-host calculator|calculator-phases|bare|bare-text\n");
        return 2;
    }
    PrintMarks();
    return status;
}
