// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's tab order on the real widgets: the first focus, Tab and
// Shift+Tab past hidden and disabled controls, and the focus handed on when
// its control is hidden or disabled.
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "driver/actions.h"
#include "small_window.h"
#include "toolkit/check_box.h"
#include "toolkit/drop_down_list.h"
#include "toolkit/field.h"

namespace {

// The window of the order L, E1, E2 (hidden), C, E3 (disabled), E4, and a
// field F that the order leaves out.
class OrderWindow {
public:
    OrderWindow()
    {
        list = w.add<tk::DropDownList>("L", {10, 10, 200, 21}, {.items = {"a"}});
        first = w.add<tk::Field>("E1", {10, 40, 60, 21});
        hidden = w.add<tk::Field>("E2", {10, 70, 60, 21}, {.visible = false});
        box = w.add<tk::CheckBox>("C", {10, 100, 60, 17}, {.text = "C"});
        disabled = w.add<tk::Field>("E3", {10, 130, 60, 21}, {.enabled = false});
        last = w.add<tk::Field>("E4", {10, 160, 60, 21}, {.text = "виділено", .readOnly = true});
        outside = w.add<tk::Field>("F", {100, 160, 60, 21});
    }

    bool show()
    {
        const bool shown = w.show();
        w.window().SetTabOrder({list, first, hidden, box, disabled, last});
        return shown;
    }

    // The name of the control that holds the keyboard focus, or "none".
    QString focused() const
    {
        QWidget *focus = QApplication::focusWidget();
        for (tk::Control *c :
             {static_cast<tk::Control *>(list), static_cast<tk::Control *>(first), static_cast<tk::Control *>(hidden),
              static_cast<tk::Control *>(box), static_cast<tk::Control *>(disabled), static_cast<tk::Control *>(last),
              static_cast<tk::Control *>(outside)})
            if (focus && (tk::WidgetOf(*c) == focus || tk::WidgetOf(*c)->isAncestorOf(focus)))
                return QString::fromStdString(c->Name());
        return QStringLiteral("none");
    }

    void key(Qt::Key key)
    {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : tk::WidgetOf(w.window()), key);
        driver::Settle();
    }

    test::SmallWindow w;
    tk::DropDownList *list;
    tk::Field *first, *hidden, *disabled, *last, *outside;
    tk::CheckBox *box;
};

}  // namespace

class TabOrderTest : public QObject {
    Q_OBJECT

private slots:
    void tabFollowsTheOrder()
    {
        OrderWindow o;
        QVERIFY(o.show());
        // The window gives the focus to the first control of the design.
        QCOMPARE(o.focused(), QString("L"));
        QStringList forward;
        for (int i = 0; i < 4; ++i) {
            o.key(Qt::Key_Tab);
            forward << o.focused();
        }
        QCOMPARE(forward, (QStringList{"E1", "C", "E4", "L"}));
        o.key(Qt::Key_Backtab);
        QCOMPARE(o.focused(), QString("E4"));
        // A text box reached by Tab has its whole text selected.
        QCOMPARE(static_cast<QLineEdit *>(tk::WidgetOf(*o.last))->selectedText(), QString("виділено"));
        o.hidden->Show();
        for (int i = 0; i < 3; ++i)
            o.key(Qt::Key_Tab);
        QCOMPARE(o.focused(), QString("E2"));
        // From a control outside the order Tab goes to the first.
        tk::WidgetOf(*o.outside)->setFocus(Qt::MouseFocusReason);
        o.key(Qt::Key_Tab);
        QCOMPARE(o.focused(), QString("L"));
    }

    void theFocusMovesOnFromAControlItLeaves()
    {
        OrderWindow o;
        QVERIFY(o.show());
        o.key(Qt::Key_Backtab);
        QCOMPARE(o.focused(), QString("E4"));
        // Hidden: on to the next, wrapping to the first.
        o.last->Hide();
        QCOMPARE(o.focused(), QString("L"));
        // Disabled: on to the next that can take it.
        o.list->SetEnabled(false);
        QCOMPARE(o.focused(), QString("E1"));
        o.first->Hide();
        QCOMPARE(o.focused(), QString("C"));
        // The last one that could take it leaves: nothing keeps the focus.
        o.box->Hide();
        QCOMPARE(o.focused(), QString("none"));
    }
};

QTEST_MAIN(TabOrderTest)
#include "tab_order_test.moc"
