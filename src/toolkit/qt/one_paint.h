// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A Qt button that paints once for a click.
//
// QAbstractButton paints itself at once (repaint(), which also flushes the
// window) on a press, on the release, on every crossing of its edge while
// pressed and on the space bar; a click then paints the window two or three
// times. Here the button's updates are held while Qt handles those events,
// which turns each of those paints into one ordinary update, painted with
// everything else in the next pass of the event loop: the pressed look is
// shown as soon as the loop runs, and a click whose press and release come
// together paints once. What the button reports while it is held (a click, a
// toggle) runs after the event, with its updates open again, so that a
// handler (and a box it shows) never runs with the button unpainted.
#pragma once

#include <QAbstractButton>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

#include <functional>
#include <utility>
#include <vector>

namespace tk {

// A button of no group looks among all the widgets of its parent for the
// checked one of its group whenever it is unticked or clicked while ticked.
// In a group, not exclusive, of the buttons of its parent it finds it at
// once. Only for buttons that never take the focus: in a group the arrow
// keys would move between its buttons instead of along the tab order.
inline void JoinParentsGroup(QAbstractButton *button)
{
    QWidget *parent = button->parentWidget();
    const QString name = QStringLiteral("tkButtons");
    auto *group = parent->findChild<QButtonGroup *>(name, Qt::FindDirectChildrenOnly);
    if (!group) {
        group = new QButtonGroup(parent);
        group->setObjectName(name);
        group->setExclusive(false);
    }
    group->addButton(button);
}

template <class Button>
class OnePaintButton : public Button {
public:
    explicit OnePaintButton(QWidget *parent) : Button(parent) {}

protected:
    // Runs REPORT now, or right after the event in hand when it comes from
    // within one.
    void Report(std::function<void()> report)
    {
        if (holding_)
            reports_.push_back(std::move(report));
        else
            report();
    }

    // Only the events on which Qt paints at once are held: any other would
    // be given an update it does not need.
    void mousePressEvent(QMouseEvent *event) override
    {
        const bool paints = event->button() == Qt::LeftButton && this->hitButton(event->position().toPoint());
        Held(paints, [&] { Button::mousePressEvent(event); });
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        Held(event->button() == Qt::LeftButton, [&] { Button::mouseReleaseEvent(event); });
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        const bool paints =
            (event->buttons() & Qt::LeftButton) && this->hitButton(event->position().toPoint()) != this->isDown();
        Held(paints, [&] { Button::mouseMoveEvent(event); });
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        Held(IsPressKey(*event), [&] { Button::keyPressEvent(event); });
    }
    void keyReleaseEvent(QKeyEvent *event) override
    {
        Held(IsPressKey(*event), [&] { Button::keyReleaseEvent(event); });
    }

private:
    // The keys that press a Qt button.
    static bool IsPressKey(const QKeyEvent &event)
    {
        return !event.isAutoRepeat() && (event.key() == Qt::Key_Space || event.key() == Qt::Key_Select);
    }

    template <class Handle>
    void Held(bool paints, Handle &&handle)
    {
        if (!paints || holding_ || !this->updatesEnabled()) {
            handle();
            return;
        }
        holding_ = true;
        this->setUpdatesEnabled(false);
        handle();
        // Opening the updates again asks for one update of the whole button.
        this->setUpdatesEnabled(true);
        holding_ = false;
        std::vector<std::function<void()>> reports;
        reports.swap(reports_);
        QPointer<QWidget> alive(this);
        for (auto &report : reports) {
            report();
            if (!alive)
                return;
        }
    }

    bool holding_ = false;
    std::vector<std::function<void()>> reports_;
};

}  // namespace tk
