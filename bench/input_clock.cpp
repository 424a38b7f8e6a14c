// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "input_clock.h"

#include <QEvent>

#include "clock.h"

namespace bench {

namespace {
bool IsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel: return true;
    default: return false;
    }
}
}  // namespace

bool InputClock::notify(QObject *receiver, QEvent *event)
{
    // Only the outermost delivery counts: an event passed on to a parent
    // widget, or sent from inside a handler, is part of the one being timed.
    if (depth_ == 0 && IsInput(event->type()))
        lastInput_ = NowNs();
    if (event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest)
        ++paints_;
    ++depth_;
    const bool handled = QApplication::notify(receiver, event);
    --depth_;
    return handled;
}

void InputClock::FinishPaint()
{
    for (int pass = 0; pass < 16; ++pass) {
        const long before = paints_;
        processEvents();
        if (paints_ == before)
            return;
    }
}

}  // namespace bench
