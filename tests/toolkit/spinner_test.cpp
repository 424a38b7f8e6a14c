// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Spinners: a click only when the position moves, with its direction; a bound
// field written before the report and worked by the up and down keys.
#include <QAbstractButton>
#include <QTest>

#include <stdexcept>

#include "driver/actions.h"
#include "small_window.h"
#include "support/names.h"
#include "toolkit/field.h"
#include "toolkit/spinner.h"

namespace {

// H: horizontal, -2…2, bound to nothing. V: vertical, 0…3, bound to the field VE.
struct SpinnerWindow {
    // Declared before the pointers and written to by the click handlers. The pointers below come
    // from its add calls, and nothing in this struct deletes them.
    test::SmallWindow w;
    tk::Spinner *h;
    tk::Spinner *v;
    tk::Field *ve;

    // VE is added before V, whose design refers to it by name. The handlers capture this, so a
    // copied or moved SpinnerWindow would leave them writing to the log of the old one: build it
    // in place, as the tests do.
    SpinnerWindow()
    {
        tk::Design hd;
        hd.min = -2;
        hd.max = 2;
        h = w.add<tk::Spinner>("H", {10, 10, 40, 15}, hd);
        tk::Design fd;
        fd.readOnly = true;
        // Agrees with a V at position 0. The rows of arrows() that work H never set V, yet still
        // compare this text with V's position.
        fd.text = "0";
        ve = w.add<tk::Field>("VE", {10, 50, 27, 21}, fd);
        tk::Design vd;
        vd.orientation = tk::Orientation::Vertical;
        vd.min = 0;
        vd.max = 3;
        // Must be the name VE was added under above; the two strings are the only tie between
        // spinner and field.
        vd.associate = "VE";
        v = w.add<tk::Spinner>("V", {37, 50, 14, 21}, vd);
        // One handler serves both spinners and turns each click into a line of the log. The
        // field's text is read inside the handler, so the line shows what the field held at the
        // moment of the report: V going from 1 to 2 gives "V next 2 field 2", while H, with no
        // associate, gives just "H next 1".
        for (tk::Spinner *s : {h, v})
            s->OnClick = [this](tk::Control *c, tk::SpinDirection d) {
                // The cast holds because this handler is set on the two spinners alone; the s it
                // declares hides the loop's s, which the lambda does not capture.
                auto *s = static_cast<tk::Spinner *>(c);
                std::string e =
                    c->Name() + (d == tk::SpinDirection::Next ? " next " : " prev ") + std::to_string(s->Position());
                if (s->Associate())
                    e += " field " + s->Associate()->Text();
                w.note(e);
            };
    }

    // An unknown name throws, so a misspelt row fails with a message instead of working the wrong
    // spinner.
    tk::Spinner &named(const QString &name)
    {
        if (name == "H")
            return *h;
        if (name == "V")
            return *v;
        throw std::invalid_argument("no spinner named \"" + name.toStdString() + "\" (H, V)");
    }
};

}  // namespace

// Qt Test runs the slot ending in _data first and then calls the slot of the same name once for
// each row. Each run builds its own SpinnerWindow, so positions and logged events never carry over
// from one row to the next.
class SpinnerTest : public QObject {
    Q_OBJECT

private slots:
    // An empty list of events means the click must stay silent; those rows start at a bound and
    // expect the same position after. The columns are read back by name in arrows(), so a renamed
    // column must be renamed there too.
    void arrows_data()
    {
        QTest::addColumn<QString>("spinner");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("arrow");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<int>("after");

        QTest::newRow("right arrow: one up, reported as next") << "H" << 0 << "next" << QStringList{"H next 1"} << 1;
        QTest::newRow("left arrow: one down, reported as prev") << "H" << 0 << "prev" << QStringList{"H prev -1"} << -1;
        QTest::newRow("onto the maximum") << "H" << 1 << "next" << QStringList{"H next 2"} << 2;
        QTest::newRow("right arrow at the maximum reports nothing") << "H" << 2 << "next" << QStringList{} << 2;
        QTest::newRow("left arrow at the minimum reports nothing") << "H" << -2 << "prev" << QStringList{} << -2;
        QTest::newRow("up arrow: the bound field holds the new position when reported")
            << "V" << 1 << "next" << QStringList{"V next 2 field 2"} << 2;
        QTest::newRow("down arrow onto the minimum") << "V" << 1 << "prev" << QStringList{"V prev 0 field 0"} << 0;
        QTest::newRow("down arrow at the minimum reports nothing") << "V" << 0 << "prev" << QStringList{} << 0;
        QTest::newRow("up arrow at the maximum reports nothing") << "V" << 3 << "next" << QStringList{} << 3;
    }

    void arrows()
    {
        QFETCH(QString, spinner);
        QFETCH(int, start);
        QFETCH(QString, arrow);
        QFETCH(QStringList, events);
        QFETCH(int, after);

        SpinnerWindow s;
        QVERIFY(s.w.show());
        tk::Spinner &target = s.named(spinner);
        // The log is not emptied between this call and the arrow, so a click reported for a
        // position set from code would show up as an extra event and fail the row.
        target.SetPosition(start);
        driver::Arrow(target, test::DirectionNamed(arrow.toStdString()));
        QCOMPARE(s.w.take(), events);
        QCOMPARE(target.Position(), after);
        // Checked on H's rows as well: there it shows that working H leaves V and its field in
        // step.
        QCOMPARE(s.ve->Text(), std::to_string(s.v->Position()));
    }

    // Compares the geometry of the arrow widgets, so the window need not be shown. QRect::right()
    // is the last pixel inside the rectangle, left + width - 1: with two halves of 20 pixels the
    // left one ends at 19 and the right one starts at 20. The comparisons also let the arrows
    // share one row or column of pixels.
    void arrowsStandWhereTheirDirectionPoints()
    {
        SpinnerWindow s;
        const QRect right = tk::ArrowOf(*s.h, tk::SpinDirection::Next)->geometry();
        const QRect left = tk::ArrowOf(*s.h, tk::SpinDirection::Prev)->geometry();
        QVERIFY(right.left() >= left.right());
        QCOMPARE(right.top(), left.top());
        const QRect up = tk::ArrowOf(*s.v, tk::SpinDirection::Next)->geometry();
        const QRect down = tk::ArrowOf(*s.v, tk::SpinDirection::Prev)->geometry();
        QVERIFY(up.bottom() <= down.top());
        QCOMPARE(up.left(), down.left());
    }

    void keysInTheBoundField_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<int>("after");
        QTest::newRow("the up key works the up arrow") << 1 << "up" << QStringList{"V next 2 field 2"} << 2;
        QTest::newRow("the down key works the down arrow") << 1 << "down" << QStringList{"V prev 0 field 0"} << 0;
        QTest::newRow("the up key at the maximum reports nothing") << 3 << "up" << QStringList{} << 3;
        QTest::newRow("the down key at the minimum reports nothing") << 0 << "down" << QStringList{} << 0;
    }

    // The key goes to the field, not to the spinner, and the field is read-only: its text can
    // change here only through V. The log proves that the key took the same path as a click on the
    // arrow, report included.
    void keysInTheBoundField()
    {
        QFETCH(int, start);
        QFETCH(QString, key);
        QFETCH(QStringList, events);
        QFETCH(int, after);

        SpinnerWindow s;
        QVERIFY(s.w.show());
        s.v->SetPosition(start);
        driver::KeyStroke(*s.ve, test::KeyNamed(key.toStdString()));
        QCOMPARE(s.w.take(), events);
        QCOMPARE(s.v->Position(), after);
        QCOMPARE(s.ve->Text(), std::to_string(after));
    }

    // V's range is 0…3, so 7 ends at 3 and -1 at 0.
    void setPositionFromCode_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("after");
        QTest::newRow("within the range") << 2 << 2;
        QTest::newRow("above the maximum: the maximum") << 7 << 3;
        QTest::newRow("below the minimum: the minimum") << -1 << 0;
    }

    // A position set from code is clamped and written to the field, but reports no click even when
    // it moves.
    void setPositionFromCode()
    {
        QFETCH(int, position);
        QFETCH(int, after);

        SpinnerWindow s;
        QVERIFY(s.w.show());
        s.v->SetPosition(position);
        driver::Settle();
        QCOMPARE(s.w.take(), QStringList{});
        QCOMPARE(s.v->Position(), after);
        QCOMPARE(s.ve->Text(), std::to_string(after));
    }

    void spinnersTakeNoFocus()
    {
        SpinnerWindow s;
        QVERIFY(s.w.show());
        QWidget *field = tk::WidgetOf(*s.ve);
        // The focus is placed by hand first, so that the check after the click can tell "kept"
        // from "never had".
        field->setFocus(Qt::OtherFocusReason);
        driver::Arrow(*s.h, tk::SpinDirection::Next);
        QCOMPARE(QApplication::focusWidget(), field);
        // Nor are they tab stops: Tab either way finds only the field.
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
            // With the field as the only tab stop, Tab and Shift+Tab both wrap round to it; a
            // spinner that accepted the focus would be found by one of them.
            QTest::keyClick(field, key);
            QCOMPARE(QApplication::focusWidget(), field);
        }
    }
};

// Makes a QApplication before the tests run, which widgets need.
QTEST_MAIN(SpinnerTest)
#include "spinner_test.moc"
