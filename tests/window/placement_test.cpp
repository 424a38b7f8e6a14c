// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the window opens: centred on the work area when it fits, and with its
// title bar and top-left corner on the screen when it does not (a small
// screen at a high scale factor). Run under several scale factors.
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <cstdlib>

#include "support/calculator.h"
#include "toolkit/qt/qt_bridge.h"

class PlacementTest : public QObject {
    Q_OBJECT

private slots:
    void opensOnTheWorkArea()
    {
        test::Calculator calc;
        QWidget *window = tk::WidgetOf(calc.form());
        const QRect desk = window->screen()->availableGeometry();
        const QRect frame = window->frameGeometry();
        // The window is centred before its frame is known: off by at most the
        // frame's margins.
        const int slackX = frame.width() - window->width(), slackY = frame.height() - window->height();
        QVERIFY2(frame.left() >= desk.left() && frame.top() >= desk.top(),
                 qPrintable(QString("the window opens at %1, %2").arg(frame.left()).arg(frame.top())));
        if (frame.width() <= desk.width()) {
            const int leftGap = frame.left() - desk.left(), rightGap = desk.right() - frame.right();
            QVERIFY2(std::abs(leftGap - rightGap) <= slackX + 1,
                     qPrintable(QString("gaps %1, %2").arg(leftGap).arg(rightGap)));
        }
        if (frame.height() <= desk.height()) {
            const int topGap = frame.top() - desk.top(), bottomGap = desk.bottom() - frame.bottom();
            QVERIFY2(std::abs(topGap - bottomGap) <= slackY + 1,
                     qPrintable(QString("gaps %1, %2").arg(topGap).arg(bottomGap)));
        }
    }
};

QTEST_MAIN(PlacementTest)
#include "placement_test.moc"
