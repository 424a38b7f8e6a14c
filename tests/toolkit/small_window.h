// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A small window of toolkit controls for the toolkit's own tests: built from a
// few design rows, shown as the program shows its window, with a log of the
// events its controls report.
#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

#include "toolkit/qt/qt_bridge.h"
#include "toolkit/window.h"

namespace test {

class SmallWindow {
public:
    SmallWindow() { window_.SetClientSize(400, 300); }

    template <class C>
    C *add(const std::string &name, const tk::Bounds &bounds, const tk::Design &design = {})
    {
        return window_.Add<C>(name, bounds, design);
    }

    // Ends the design and puts the window on screen; false when it never appeared.
    bool show()
    {
        window_.FinishDesign();
        window_.ShowWindow();
        QWidget *w = tk::WidgetOf(window_);
        w->activateWindow();
        return QTest::qWaitForWindowExposed(w);
    }

    tk::Window &window() { return window_; }

    void note(std::string event) { log_.push_back(std::move(event)); }

    // The events noted since the last call, oldest first.
    QStringList take()
    {
        QStringList taken;
        for (const std::string &e : log_)
            taken << QString::fromStdString(e);
        log_.clear();
        return taken;
    }

private:
    std::vector<std::string> log_;  // outlives the window, whose handlers write it
    tk::Window window_;
};

}  // namespace test
