// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The application object of the in-process benchmarks. It notes when each
// input event starts to be delivered and counts the paints, so that a
// benchmark can time from the input event to what it caused without any hook
// inside the calculator.
#pragma once

#include <QApplication>

#include <cstdint>

namespace bench {

class InputClock : public QApplication {
public:
    InputClock(int &argc, char **argv) : QApplication(argc, argv) {}

    bool notify(QObject *receiver, QEvent *event) override;

    // When the input event now being delivered, or the last one, arrived.
    std::int64_t LastInput() const { return lastInput_; }

    // Paint events and repaint requests delivered so far.
    long Paints() const { return paints_; }

    // Handles pending events until a pass paints nothing more: the window on
    // screen then shows what the last action did.
    void FinishPaint();

private:
    std::int64_t lastInput_ = 0;
    long paints_ = 0;
    int depth_ = 0;
};

}  // namespace bench
