// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Latching and flat buttons: when a press counts as a click, what the group
// looks like when the click is reported, and what code may change silently.
#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QTest>

#include <cmath>

#include "driver/actions.h"
#include "small_window.h"
#include "toolkit/buttons.h"
#include "toolkit/field.h"

namespace {

// Builds small windows of buttons, works them through the simulated mouse or from code, and
// compares what the handlers logged with an expected list. GroupWindow holds a group of latching
// buttons beside a latched outsider; its handlers write each event together with the latches at
// that moment, so the log shows the order of events as well as the state each one saw. The
// table-driven tests take their cases from the function of the same name ending in _data. After a
// mouse action or a SetDown the group tests also check that the Qt widgets are drawn as their
// latches say. The last test measures pixels instead, using the luminance computed here.
double Luminance(QRgb rgb)
{
    // Undoes the sRGB curve of one channel, since contrast is defined on linear light. A grey of
    // 53 becomes 53 / 255 = 0.208 and then about 0.036; as the three weights add up to 1, that is
    // also the luminance of the whole grey.
    const auto channel = [](int v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

// The face colour of a button as drawn: a pixel inside its border, clear of
// the caption in the middle.
QRgb FaceOf(tk::Control &button)
{
    // The widget is rendered into an image of its own, so other windows on the screen cannot
    // colour the pixel that is read.
    const QImage image = tk::WidgetOf(button)->grab().toImage();
    return image.pixel(4, image.height() / 2);
}

// A button that is neither right nor middle is named "left"; the expected event lists are spelt
// with these names.
const char *MouseName(tk::MouseButton b)
{
    return b == tk::MouseButton::Right ? "right" : b == tk::MouseButton::Middle ? "middle" : "left";
}

// A group of latching buttons B0, B1, … (group 1), set down as `downs` says
// ("101": B0 and B2 latched), beside a latched button of another group.
class GroupWindow {
public:
    // The handlers are attached only after every button exists, because state() reads the whole
    // group and the outsider. They capture this, so a GroupWindow must stay where it was built and
    // not be copied or moved.
    GroupWindow(const QString &downs, bool allowAllUp)
    {
        // One button for each character: "101" gives B0, B1 and B2 at x = 10, 60 and 110, with B0
        // and B2 latched. The name doubles as the caption and turns up in the log.
        for (int i = 0; i < downs.size(); ++i) {
            tk::Design d;
            d.text = "B" + std::to_string(i);
            d.group = 1;
            d.allowAllUp = allowAllUp;
            d.down = downs.at(i) == u'1';
            group_.push_back(w_.add<tk::LatchButton>(d.text, {10 + 50 * i, 10, 41, 22}, d));
        }
        // The outsider gets no handlers. It starts latched, so the "/1" that ends every expected
        // state also checks that nothing done to group 1 reaches group 2.
        tk::Design other;
        other.text = "Other";
        other.group = 2;
        other.down = true;
        other_ = w_.add<tk::LatchButton>("Other", {10, 60, 41, 22}, other);
        for (tk::LatchButton *b : group_) {
            // The state is read inside the handler, so the log keeps what client code would see
            // during the call and not merely where the group ends up.
            b->OnClick = [this](tk::Control *c) { w_.note("click " + c->Name() + " " + state()); };
            b->OnMouseDown = [this](tk::Control *c, const tk::MouseArgs &m) {
                w_.note("mousedown " + c->Name() + " " + MouseName(m.button) + " " + state());
            };
        }
    }

    bool show() { return w_.show(); }
    tk::LatchButton &button(int i) { return *group_.at(static_cast<std::size_t>(i)); }
    QStringList take() { return w_.take(); }

    // The latches of the group, then of the other group: "010/1".
    std::string state() const
    {
        std::string s;
        for (const tk::LatchButton *b : group_)
            s += b->Down() ? '1' : '0';
        return s + '/' + (other_->Down() ? '1' : '0');
    }

    // Whether every button is drawn as its latch says.
    bool drawnAsLatched() const
    {
        // Down() is the toolkit's own idea of the latch and isChecked() is what Qt paints; the two
        // could drift apart. The static casts hold only while these controls are backed by a
        // QAbstractButton.
        for (const tk::LatchButton *b : group_)
            if (static_cast<QAbstractButton *>(tk::WidgetOf(*b))->isChecked() != b->Down())
                return false;
        return static_cast<QAbstractButton *>(tk::WidgetOf(*other_))->isChecked() == other_->Down();
    }

private:
    test::SmallWindow w_;
    std::vector<tk::LatchButton *> group_;
    tk::LatchButton *other_ = nullptr;
};

// Whatever is neither "click" nor "rclick" is carried out as a press, so a new action name in a
// table needs its own branch here.
void Act(const QString &action, tk::Control &c)
{
    if (action == "click")
        driver::Click(c);
    else if (action == "rclick")
        driver::RightClick(c);
    else
        driver::Press(c);
}

}  // namespace

class LatchButtonTest : public QObject {
    Q_OBJECT

private slots:
    void mouseOnAGroup_data()
    {
        QTest::addColumn<bool>("allowAllUp");
        QTest::addColumn<QString>("downs");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("target");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QString>("after");

        // Mouse-down comes before the latch moves and the click after it: B0 is still down at 100,
        // and by the time of the click B2 is down and B0 up, giving 001.
        QTest::newRow("a released button latches; the click sees the other released")
            << false << "100"
            << "click" << 2 << QStringList{"mousedown B2 left 100/1", "click B2 001/1"} << "001/1";
        QTest::newRow("the latched button pressed again stays latched and reports again")
            << false << "010"
            << "click" << 1 << QStringList{"mousedown B1 left 010/1", "click B1 010/1"} << "010/1";
        // A group of one that allows all up behaves as a toggle: there is no neighbour to release,
        // and a second click may leave it up.
        QTest::newRow("a toggle button latches")
            << true << "0"
            << "click" << 0 << QStringList{"mousedown B0 left 0/1", "click B0 1/1"} << "1/1";
        QTest::newRow("a latched toggle button releases")
            << true << "1"
            << "click" << 0 << QStringList{"mousedown B0 left 1/1", "click B0 0/1"} << "0/1";
        QTest::newRow("all-up group: the latched one releases, leaving none down")
            << true << "01"
            << "click" << 1 << QStringList{"mousedown B1 left 01/1", "click B1 00/1"} << "00/1";
        QTest::newRow("all-up group: a released one latches and releases the other")
            << true << "10"
            << "click" << 1 << QStringList{"mousedown B1 left 10/1", "click B1 01/1"} << "01/1";
        QTest::newRow("all-up group with none down: a press latches")
            << true << "00"
            << "click" << 0 << QStringList{"mousedown B0 left 00/1", "click B0 10/1"} << "10/1";

        QTest::newRow("right click on a released button: mouse-down only")
            << false << "10"
            << "rclick" << 1 << QStringList{"mousedown B1 right 10/1"} << "10/1";
        QTest::newRow("right click on a latched toggle: mouse-down only")
            << true << "1"
            << "rclick" << 0 << QStringList{"mousedown B0 right 1/1"} << "1/1";
        // Pressing alone moves no latch, since the state afterwards equals the state before; only
        // a completed left click does.
        QTest::newRow("left press released outside a released button: mouse-down only")
            << false << "10"
            << "press" << 1 << QStringList{"mousedown B1 left 10/1"} << "10/1";
        QTest::newRow("left press released outside a latched toggle: mouse-down only")
            << true << "1"
            << "press" << 0 << QStringList{"mousedown B0 left 1/1"} << "1/1";
    }

    void mouseOnAGroup()
    {
        QFETCH(bool, allowAllUp);
        QFETCH(QString, downs);
        QFETCH(QString, action);
        QFETCH(int, target);
        QFETCH(QStringList, events);
        QFETCH(QString, after);

        GroupWindow g(downs, allowAllUp);
        QVERIFY(g.show());
        Act(action, g.button(target));
        // The log is compared before the final state, so a wrong order of events is reported as
        // such even where the group ends up right.
        QCOMPARE(g.take(), events);
        QCOMPARE(QString::fromStdString(g.state()), after);
        QVERIFY(g.drawnAsLatched());
    }

    // In a group that keeps one down, clicking the latched button cannot alter the state. All four
    // events must arrive all the same, as a handler may rely on a repeated click.
    void twoClicksOnTheLatchedButtonReportTwice()
    {
        GroupWindow g("01", false);
        QVERIFY(g.show());
        driver::Click(g.button(1));
        driver::Click(g.button(1));
        QCOMPARE(g.take(),
                 (QStringList{"mousedown B1 left 01/1", "click B1 01/1", "mousedown B1 left 01/1", "click B1 01/1"}));
        QVERIFY(g.drawnAsLatched());
    }

    void setDownFromCode_data()
    {
        QTest::addColumn<bool>("allowAllUp");
        QTest::addColumn<QString>("downs");
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("down");
        QTest::addColumn<QString>("after");

        QTest::newRow("latching one releases the others of its group only") << false << "100" << 1 << true << "010/1";
        // The refusal is silent: SetDown(false) leaves 010 as it was, because releasing B1 would
        // leave the group with none down.
        QTest::newRow("releasing the latched one of a group that keeps one down is refused")
            << false << "010" << 1 << false << "010/1";
        QTest::newRow("releasing the latched one of an all-up group") << true << "01" << 1 << false << "00/1";
        QTest::newRow("releasing a toggle button") << true << "1" << 0 << false << "0/1";
        QTest::newRow("latching the latched one changes nothing") << false << "100" << 0 << true << "100/1";
        QTest::newRow("releasing a released one changes nothing") << false << "100" << 2 << false << "100/1";
    }

    void setDownFromCode()
    {
        QFETCH(bool, allowAllUp);
        QFETCH(QString, downs);
        QFETCH(int, target);
        QFETCH(bool, down);
        QFETCH(QString, after);

        GroupWindow g(downs, allowAllUp);
        QVERIFY(g.show());
        g.button(target).SetDown(down);
        // The log is read only after settling, so that a click reported late would be caught as
        // well; setting a latch from code must log nothing at all.
        driver::Settle();
        QCOMPARE(g.take(), QStringList{});
        QCOMPARE(QString::fromStdString(g.state()), after);
        QVERIFY(g.drawnAsLatched());
    }

    void flatButton_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("a left click reports mouse-down, then the click")
            << "click" << QStringList{"mousedown left", "click"};
        QTest::newRow("a right click is no click") << "rclick" << QStringList{"mousedown right"};
        QTest::newRow("a press released outside is no click") << "press" << QStringList{"mousedown left"};
    }

    void flatButton()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, events);

        test::SmallWindow w;
        tk::Design d;
        d.text = "1,5";
        auto *flat = w.add<tk::FlatButton>("Flat", {10, 10, 33, 22}, d);
        flat->OnClick = [&w](tk::Control *) { w.note("click"); };
        // The first piece is made a std::string because two character pointers cannot be joined
        // with a plus.
        flat->OnMouseDown = [&w](tk::Control *, const tk::MouseArgs &m) {
            w.note(std::string("mousedown ") + MouseName(m.button));
        };
        QVERIFY(w.show());
        Act(action, *flat);
        QCOMPARE(w.take(), events);
    }

    void buttonsNeverTakeTheFocus()
    {
        test::SmallWindow w;
        auto *field = w.add<tk::Field>("Field", {10, 100, 60, 21});
        tk::Design latching;
        latching.group = 1;
        auto *latch = w.add<tk::LatchButton>("Latch", {10, 10, 41, 22}, latching);
        auto *flat = w.add<tk::FlatButton>("Flat", {60, 10, 33, 22});
        QVERIFY(w.show());

        QWidget *fieldWidget = tk::WidgetOf(*field);
        // The field must hold the focus before any button is clicked, and the check below confirms
        // it; otherwise an unchanged focus would prove nothing.
        fieldWidget->setFocus(Qt::OtherFocusReason);
        driver::Settle();
        QCOMPARE(QApplication::focusWidget(), fieldWidget);
        for (tk::Control *button : {static_cast<tk::Control *>(latch), static_cast<tk::Control *>(flat)}) {
            driver::Click(*button);
            QCOMPARE(QApplication::focusWidget(), fieldWidget);
        }
        // Shows that the clicks really landed: a click that missed the button would leave the
        // focus alone too.
        QVERIFY(latch->Down());
        // Nor can the keyboard reach them: Tab either way finds only the field.
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
            QTest::keyClick(fieldWidget, key);
            QCOMPARE(QApplication::focusWidget(), fieldWidget);
        }
    }

    // A latched button differs from a released one at a glance: a face of at
    // least 3 : 1 contrast, as accessibility guidelines ask of a state,
    // darker on a light desktop and lighter on a dark one.
    void aLatchedFaceStandsOut_data()
    {
        QTest::addColumn<QColor>("button");
        QTest::addColumn<bool>("darker");
        // An invalid colour means that the palette is left as it is. Expecting a darker face in
        // this row presumes that the desktop running the test is a light one.
        QTest::newRow("the desktop's own") << QColor() << true;
        QTest::newRow("a dark desktop") << QColor(53, 53, 53) << false;
    }

    void aLatchedFaceStandsOut()
    {
        QFETCH(QColor, button);
        QFETCH(bool, darker);
        const QPalette desktop = QApplication::palette();
        if (button.isValid()) {
            QPalette dark = desktop;
            // The palette is changed before the buttons are built, so they take their colours from
            // it from the start.
            dark.setColor(QPalette::Button, button);
            QApplication::setPalette(dark);
        }
        GroupWindow g("100", false);
        QVERIFY(g.show());
        const double latched = Luminance(FaceOf(g.button(0)));
        const double released = Luminance(FaceOf(g.button(1)));
        // Restored ahead of the checks below, because a failing check returns at once and would
        // leave the dark palette to whatever runs next.
        QApplication::setPalette(desktop);
        // The ratio puts the lighter face on top, so it is at least 1 whichever is lighter, and
        // the 0.05 keeps a black face from dividing by zero. Luminances of 0.80 and 0.20 give 0.85
        // / 0.25 = 3.4, which passes.
        const double contrast = (std::max(latched, released) + 0.05) / (std::min(latched, released) + 0.05);
        QVERIFY2(contrast >= 3.0, qPrintable(QString("contrast %1 : 1").arg(contrast)));
        QCOMPARE(latched < released, darker);
    }
};

// Widgets need a full QApplication, which this macro creates. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(LatchButtonTest)
#include "latch_button_test.moc"
