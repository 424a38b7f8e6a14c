// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Check boxes: a click on every change of the tick, whoever made it; mouse-up
// after a mouse press on the box; the space bar toggles without a mouse-up.
#include <QTest>

#include "driver/actions.h"
#include "small_window.h"
#include "toolkit/check_box.h"

namespace {

// Puts one check box through user actions and changes from code, then compares the ordered log of
// its events with the expected one. BoxWindow wires the box's handlers to log a line with the tick
// as Tick reads it at that moment, so an expected list checks both the order of the events and the
// state each handler saw. The tests build a fresh BoxWindow, show it, act, and only then take the
// log.
std::string Tick(const tk::CheckBox &box)
{
    return box.Checked() ? "1" : "0";
}

// One box, B, whose three events are noted with the tick seen at the time.
struct BoxWindow {
    test::SmallWindow w;
    tk::CheckBox *box;

    // The handlers capture this, so a BoxWindow must stay at one address: a copy or a move would
    // leave them working on the old object.
    explicit BoxWindow(bool checked)
    {
        tk::Design d;
        d.text = "B";
        box = w.add<tk::CheckBox>("B", {10, 10, 41, 17}, d);
        // The starting tick is set before OnClick is attached. The other way round, a box that
        // starts ticked would log "click 1" here, ahead of the events under test.
        box->SetChecked(checked);
        box->OnClick = [this](tk::Control *) { w.note("click " + Tick(*box)); };
        box->OnMouseUp = [this](tk::Control *, const tk::MouseArgs &m) {
            // Only the right button is told apart; a mouse-up of any other button is logged as
            // "left".
            w.note(std::string("mouseup ") + (m.button == tk::MouseButton::Right ? "right " : "left ") + Tick(*box));
        };
        box->OnKeyToggle = [this](tk::Control *) { w.note("key " + Tick(*box)); };
    }
};

}  // namespace

class CheckBoxTest : public QObject {
    Q_OBJECT

private slots:
    void userActions_data()
    {
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<bool>("after");

        QTest::newRow("left click ticks: the click, then mouse-up on the new tick")
            << false << "click" << QStringList{"click 1", "mouseup left 1"} << true;
        QTest::newRow("left click unticks") << true << "click" << QStringList{"click 0", "mouseup left 0"} << false;
        QTest::newRow("right click: mouse-up on the unchanged tick")
            << false << "rclick" << QStringList{"mouseup right 0"} << false;
        QTest::newRow("right click on a ticked box") << true << "rclick" << QStringList{"mouseup right 1"} << true;
        QTest::newRow("press released elsewhere: mouse-up, tick unchanged")
            << false << "press" << QStringList{"mouseup left 0"} << false;
        QTest::newRow("press released elsewhere on a ticked box")
            << true << "press" << QStringList{"mouseup left 1"} << true;
        QTest::newRow("space bar ticks: the click and the key toggle, no mouse-up")
            << false << "space" << QStringList{"click 1", "key 1"} << true;
        QTest::newRow("space bar unticks") << true << "space" << QStringList{"click 0", "key 0"} << false;
    }

    void userActions()
    {
        QFETCH(bool, checked);
        QFETCH(QString, action);
        QFETCH(QStringList, events);
        QFETCH(bool, after);

        BoxWindow b(checked);
        QVERIFY(b.w.show());
        // An action name other than these three falls through to the space bar, so a misspelt name
        // in a data row would send a key stroke instead of failing.
        if (action == "click")
            driver::Click(*b.box);
        else if (action == "rclick")
            driver::RightClick(*b.box);
        else if (action == "press")
            driver::Press(*b.box);
        else
            driver::KeyStroke(*b.box, driver::Key::Space);
        QCOMPARE(b.w.take(), events);
        QCOMPARE(b.box->Checked(), after);
    }

    void tickSetFromCode_data()
    {
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("set");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("ticking from code reports a click") << false << true << QStringList{"click 1"};
        QTest::newRow("unticking from code reports a click") << true << false << QStringList{"click 0"};
        QTest::newRow("setting the tick it has reports nothing") << true << true << QStringList{};
        QTest::newRow("clearing a clear box reports nothing") << false << false << QStringList{};
    }

    void tickSetFromCode()
    {
        QFETCH(bool, checked);
        QFETCH(bool, set);
        QFETCH(QStringList, events);

        BoxWindow b(checked);
        QVERIFY(b.w.show());
        // Unlike in the constructor, the handlers are attached by now, so a change made here
        // reaches the log: from clear to ticked gives "click 1", from ticked to ticked gives
        // nothing.
        b.box->SetChecked(set);
        driver::Settle();
        QCOMPARE(b.w.take(), events);
        QCOMPARE(b.box->Checked(), set);
    }

    // A click toggles the box wherever it lands within the box's bounds, not
    // only on its tick mark or its caption's letters.
    void aClickAnywhereOnTheBoxToggles_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("x");
        QTest::newRow("on the tick mark") << "Пільга" << 6;
        QTest::newRow("on the caption") << "Пільга" << 30;
        // The x values count from the widget's left edge, and the test widens the widget to 245:
        // 200 is past the caption yet still on the box.
        QTest::newRow("beyond the end of the caption") << "Пільга" << 200;
        QTest::newRow("in the middle of a box without caption") << "" << 20;
    }

    void aClickAnywhereOnTheBoxToggles()
    {
        QFETCH(QString, caption);
        QFETCH(int, x);

        BoxWindow b(false);
        b.box->SetCaption(caption.toStdString());
        QVERIFY(b.w.show());
        QWidget *widget = tk::WidgetOf(*b.box);
        // Needed before the click: BoxWindow makes the box 41 wide, and x = 200 would miss it.
        widget->resize(245, 17);
        // With a height of 17 the rows run from 0 to 16, so y = 8 is the middle one and only x
        // varies between the data rows.
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(x, 8));
        driver::Settle();
        QCOMPARE(b.w.take(), (QStringList{"click 1", "mouseup left 1"}));
        QVERIFY(b.box->Checked());
    }

    // A handler that unticks the box it was called for (a refused click) gets
    // the click of that change too, nested inside its own run.
    void aHandlerUntickingItsBoxReportsTheClickInside()
    {
        BoxWindow b(false);
        // This replaces only the mouse-up handler of BoxWindow. Its OnClick stays attached and
        // logs the change that SetChecked makes below.
        b.box->OnMouseUp = [&b](tk::Control *, const tk::MouseArgs &) {
            b.w.note("mouseup starts " + Tick(*b.box));
            b.box->SetChecked(false);
            b.w.note("mouseup ends " + Tick(*b.box));
        };
        QVERIFY(b.w.show());
        driver::Click(*b.box);
        // "click 0" stands between the two mouse-up notes because SetChecked calls OnClick before
        // it returns; a click delivered later would come after "mouseup ends 0".
        QCOMPARE(b.w.take(), (QStringList{"click 1", "mouseup starts 1", "click 0", "mouseup ends 0"}));
        QVERIFY(!b.box->Checked());
    }
};

// QTEST_MAIN creates the QApplication that must exist before a test can build a widget.
QTEST_MAIN(CheckBoxTest)
#include "check_box_test.moc"
