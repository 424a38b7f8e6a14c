// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Tells when a window's first frame has been painted and the event loop has
// then gone idle: the moment a person sees the window and it answers input.
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>

class QWidget;

namespace bench {

class FirstFrame : public QObject {
public:
    // Calls ready(painted, idle), two monotonic times in nanoseconds, once:
    // after the first paint of the window, when the loop is about to wait.
    FirstFrame(QWidget *window, std::function<void(std::int64_t painted, std::int64_t idle)> ready);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void LoopIdle();

    QWidget *window_;
    std::function<void(std::int64_t, std::int64_t)> ready_;
    std::int64_t painted_ = 0;
    bool done_ = false;
};

}  // namespace bench
