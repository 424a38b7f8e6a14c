// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "first_frame.h"

#include <QAbstractEventDispatcher>
#include <QEvent>
#include <QThread>
#include <QWidget>

#include "clock.h"

namespace bench {

FirstFrame::FirstFrame(QWidget *window, std::function<void(std::int64_t, std::int64_t)> ready)
    : window_(window), ready_(std::move(ready))
{
    window_->installEventFilter(this);
    // The loop announces that it is about to block when nothing is left to
    // handle: the first such moment after the paint is the idle one.
    QObject::connect(QAbstractEventDispatcher::instance(QThread::currentThread()),
                     &QAbstractEventDispatcher::aboutToBlock, this, [this] { LoopIdle(); });
}

bool FirstFrame::eventFilter(QObject *watched, QEvent *event)
{
    // The window itself is painted first of every frame, its controls after
    // it in the same pass, so its paint marks the start of the frame.
    if (watched == window_ && event->type() == QEvent::Paint && painted_ == 0)
        painted_ = NowNs();
    return false;
}

void FirstFrame::LoopIdle()
{
    if (painted_ == 0 || done_)
        return;
    done_ = true;
    ready_(painted_, NowNs());
}

}  // namespace bench
