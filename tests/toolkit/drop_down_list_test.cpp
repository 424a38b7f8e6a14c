// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The Qt drop-down list wired to the toolkit's rules (tested on their own in
// tests/toolkit_rules/): a change on every pick and every edit by the user,
// none for what code writes; completion of typed text shown in the box; the
// keys, the wheel and the popup's place acting on the real widgets.
#include <QAbstractItemView>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>

#include "driver/actions.h"
#include "small_window.h"
#include "toolkit/drop_down_list.h"
#include "toolkit/field.h"
#include "toolkit/rules/popup_place.h"

namespace {

const std::vector<std::string> Items = {
    "Зона 1     м. Київ", "Зона 2     міста", "Alpha", "alpine", "Beta", "Їжак",
};

QString Q(const std::string &s)
{
    return QString::fromStdString(s);
}

// The list L with the items above and a field beside it to take the focus;
// every change of L is noted with the text that the handler reads.
struct ListWindow {
    test::SmallWindow w;
    tk::DropDownList *list;
    tk::Field *field;

    ListWindow()
    {
        tk::Design d;
        d.items = Items;
        list = w.add<tk::DropDownList>("L", {10, 10, 300, 21}, d);
        field = w.add<tk::Field>("F", {10, 60, 60, 21});
        list->OnChange = [this](tk::Control *) { w.note("change " + list->Text()); };
    }

    QLineEdit *edit() const { return tk::EditOf(*list); }
};

}  // namespace

class DropDownListTest : public QObject {
    Q_OBJECT

private slots:
    void picksReportAChange_data()
    {
        QTest::addColumn<QString>("codeText");
        QTest::addColumn<QList<int>>("picks");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("a pick from the empty text") << "" << QList<int>{2} << QStringList{"change Alpha"};
        QTest::newRow("a pick of another item after a pick")
            << "" << QList<int>{2, 0} << QStringList{"change Alpha", "change Зона 1     м. Київ"};
        QTest::newRow("a pick of the item already picked")
            << "" << QList<int>{4, 4} << QStringList{"change Beta", "change Beta"};
        QTest::newRow("a pick of the item whose text code wrote")
            << "Beta" << QList<int>{4} << QStringList{"change Beta"};
        QTest::newRow("a pick replaces a typed text") << "xyz" << QList<int>{5} << QStringList{"change Їжак"};
    }

    void picksReportAChange()
    {
        QFETCH(QString, codeText);
        QFETCH(QList<int>, picks);
        QFETCH(QStringList, events);

        ListWindow l;
        QVERIFY(l.w.show());
        l.list->SetText(codeText.toStdString());
        for (int index : picks)
            driver::Pick(*l.list, index);
        QCOMPARE(l.w.take(), events);
    }

    // A row a line, its columns side by side.
    // clang-format off
    void editsReportAChange_data()
    {
        QTest::addColumn<QString>("codeText");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("each typed key, the first one completed")
            << "" << "type" << "Bx" << QStringList{"change Beta", "change Bx"};
        QTest::newRow("typed after a text code wrote")
            << "q" << "type" << "12" << QStringList{"change q1", "change q12"};
        QTest::newRow("a backspace") << "abc" << "type" << "\b" << QStringList{"change ab"};
        QTest::newRow("a paste over the text is one edit")
            << "abc" << "paste" << "Зона 9" << QStringList{"change Зона 9"};
        QTest::newRow("a paste of an item's text") << "" << "paste" << "Beta" << QStringList{"change Beta"};
        QTest::newRow("a paste of nothing clears the text") << "abc" << "paste" << "" << QStringList{"change "};
        QTest::newRow("a paste of the text it holds changes nothing")
            << "Beta" << "paste" << "Beta" << QStringList{};
    }
    // clang-format on

    void editsReportAChange()
    {
        QFETCH(QString, codeText);
        QFETCH(QString, action);
        QFETCH(QString, text);
        QFETCH(QStringList, events);

        ListWindow l;
        QVERIFY(l.w.show());
        l.list->SetText(codeText.toStdString());
        if (action == "type")
            driver::Type(*l.list, text.toStdString());
        else
            driver::Paste(*l.list, text.toStdString());
        QCOMPARE(l.w.take(), events);
    }

    void codeWritingReportsNothing()
    {
        ListWindow l;
        QVERIFY(l.w.show());
        l.list->SetText("Alpha");
        l.list->SetText("typed by code");
        l.list->Items().Clear();
        l.list->Items().Add("Gamma");
        l.list->SetText("Gamma");
        driver::Settle();
        QCOMPARE(l.w.take(), QStringList{});
    }

    // Code setting the text a list already holds acts as a new text: the
    // cursor goes to the end with nothing selected, and what the user typed
    // before can no longer be undone.
    // A row a line, its columns side by side.
    // clang-format off
    void settingTheSameTextActsAsANewOne_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("after a pick, which selects the whole text, a typed key adds to it")
            << "pick"
            << "4"
            << "Beta" << int(Qt::Key_X) << "Betax" << QStringList{"change Betax"};
        // A text that completes to no item, so that the typing is an undo step.
        QTest::newRow("after typing, the typing is not undone") << "type"
                                                                << "xy"
                                                                << "xy" << int(Qt::Key_Z) << "xy" << QStringList{};
    }
    // clang-format on

    void settingTheSameTextActsAsANewOne()
    {
        QFETCH(QString, action);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(int, key);
        QFETCH(QString, after);
        QFETCH(QStringList, events);

        ListWindow l;
        QVERIFY(l.w.show());
        if (action == "pick")
            driver::Pick(*l.list, text.toInt());
        else
            driver::Type(*l.list, text.toStdString());
        QCOMPARE(Q(l.list->Text()), shown);
        l.w.take();
        l.list->SetText(shown.toStdString());
        if (key == Qt::Key_Z)
            QTest::keyClick(l.edit(), Qt::Key_Z, Qt::ControlModifier);
        else
            QTest::keyClick(l.edit(), Qt::Key(key), Qt::NoModifier);
        driver::Settle();
        QCOMPARE(Q(l.list->Text()), after);
        QCOMPARE(l.w.take(), events);
    }

    // A row a line, its columns side by side.
    // clang-format off
    void typingCompletes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");      // compared ignoring case
        QTest::addColumn<QString>("selected");  // the completed part, ignoring case
        QTest::addColumn<int>("changes");       // the keys that changed the text
        QTest::newRow("a letter completes to the first item beginning with it") << "A" << "Alpha" << "lpha" << 1;
        QTest::newRow("a later key moves on to a later item") << "alpi" << "alpine" << "ne" << 4;
        QTest::newRow("the next key replaces the completed part") << "Alx" << "Alx" << "" << 3;
        QTest::newRow("a text no item begins with stays as typed") << "xyz" << "xyz" << "" << 3;
        QTest::newRow("a backspace takes the completed part away and completes nothing")
            << "A\b" << "A" << "" << 2;
    }
    // clang-format on

    void typingCompletes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(QString, selected);
        QFETCH(int, changes);

        ListWindow l;
        QVERIFY(l.w.show());
        driver::Type(*l.list, typed.toStdString());
        QCOMPARE(Q(l.list->Text()).toCaseFolded(), text.toCaseFolded());
        QCOMPARE(l.edit()->selectedText().toCaseFolded(), selected.toCaseFolded());
        // One change for each key that changed the text.
        QCOMPARE(l.w.take().size(), changes);
    }

    // The completed text is the item's own, letter for letter, so that it
    // names the item: also when typed in other case or with a Cyrillic
    // look-alike for a Latin letter.
    void typingAnItemsBeginningGivesTheItemsText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("index");
        QTest::newRow("Cyrillic in other case") << "зО" << 0;
        QTest::newRow("a Cyrillic В for the Latin B") << "Ве" << 4;
    }

    void typingAnItemsBeginningGivesTheItemsText()
    {
        QFETCH(QString, typed);
        QFETCH(int, index);

        ListWindow l;
        QVERIFY(l.w.show());
        driver::Type(*l.list, typed.toStdString());
        QCOMPARE(l.list->Text(), Items[static_cast<std::size_t>(index)]);
        QCOMPARE(l.list->Items().IndexOf(l.list->Text()), index);
        QCOMPARE(l.edit()->selectionStart(), int(typed.size()));
        QCOMPARE(l.w.take().size(), int(typed.size()));
    }

    void enterAddsNoItem()
    {
        ListWindow l;
        QVERIFY(l.w.show());
        driver::Type(*l.list, "Gamma\n");
        QCOMPARE(l.list->Text(), std::string("Gamma"));
        QCOMPARE(l.list->Items().Count(), static_cast<int>(Items.size()));
        QCOMPARE(l.list->Items().IndexOf("Gamma"), -1);
    }

    void focusLeavingKeepsTheText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("an item's text in other letter case") << "ALPHA";
        QTest::newRow("an item's exact text") << "Beta";
        QTest::newRow("a Cyrillic item in other letter case") << "зона 1     м. київ";
        QTest::newRow("a text no item has") << "nothing like it";
    }

    void focusLeavingKeepsTheText()
    {
        QFETCH(QString, text);

        ListWindow l;
        QVERIFY(l.w.show());
        driver::Paste(*l.list, text.toStdString());
        l.w.take();
        QTest::keyClick(l.edit(), Qt::Key_Tab);
        driver::Settle();
        QCOMPARE(QApplication::focusWidget(), tk::WidgetOf(*l.field));
        QCOMPARE(Q(l.list->Text()), text);
        QCOMPARE(l.w.take(), QStringList{});
    }

    void addingItemsKeepsTheText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("an empty text, which Qt would fill with the first item") << "";
        QTest::newRow("a typed text") << "typed";
        QTest::newRow("the text of an item to come") << "Gamma";
    }

    void addingItemsKeepsTheText()
    {
        QFETCH(QString, text);

        test::SmallWindow w;
        auto *list = w.add<tk::DropDownList>("L", {10, 10, 300, 21});
        QVERIFY(w.show());
        list->SetText(text.toStdString());
        list->Items().Add("Gamma");
        list->Items().Add("Delta");
        QCOMPARE(Q(list->Text()), text);
        list->Items().Clear();
        QCOMPARE(Q(list->Text()), text);
        QCOMPARE(list->Items().Count(), 0);
        list->Items().Add("Gamma");
        QCOMPARE(Q(list->Text()), text);
        QCOMPARE(list->Items()[0], std::string("Gamma"));
    }

    // The item a text names is the rules' (a pasted narrow "ᲂ" folds to "о"):
    // stepping from it goes to the next item.
    void stepsGoFromTheItemTheTextNames()
    {
        ListWindow l;
        QVERIFY(l.w.show());
        driver::Paste(*l.list, "Зᲂна 1     м. Київ");
        l.w.take();
        QTest::keyClick(l.edit(), Qt::Key_Down);
        QTest::keyClick(l.edit(), Qt::Key_Up);
        QTest::keyClick(l.edit(), Qt::Key_Up);  // at the first item: nothing more
        QCOMPARE(l.w.take(), (QStringList{"change " + Q(Items[1]), "change " + Q(Items[0])}));
        QVERIFY(!tk::PopupListOf(*l.list));
    }

    void keysWorkThePopup()
    {
        ListWindow l;
        QVERIFY(l.w.show());
        QTest::keyClick(l.edit(), Qt::Key_Down, Qt::AltModifier);
        QAbstractItemView *popup = tk::PopupListOf(*l.list);
        QVERIFY(popup);
        QVERIFY(!popup->currentIndex().isValid());
        // Moving the current item chooses nothing; a page is the rows less one.
        QTest::keyClick(popup, Qt::Key_Down);
        QCOMPARE(popup->currentIndex().row(), 0);
        QTest::keyClick(popup, Qt::Key_PageDown);
        QCOMPARE(popup->currentIndex().row(), int(Items.size()) - 1);
        QTest::keyClick(popup, Qt::Key_Up);
        QCOMPARE(l.w.take(), QStringList{});
        QTest::keyClick(popup, Qt::Key_Return);
        QVERIFY(!tk::PopupListOf(*l.list));
        QCOMPARE(l.w.take(), QStringList{"change " + Q(Items[4])});

        QTest::keyClick(l.edit(), Qt::Key_F4);
        popup = tk::PopupListOf(*l.list);
        QVERIFY(popup);
        QCOMPARE(popup->currentIndex().row(), 4);
        QTest::keyClick(popup, Qt::Key_F4);
        QVERIFY(!tk::PopupListOf(*l.list));
        QTest::keyClick(l.edit(), Qt::Key_Up, Qt::AltModifier);
        popup = tk::PopupListOf(*l.list);
        QVERIFY(popup);
        QTest::keyClick(popup, Qt::Key_Escape);
        QVERIFY(!tk::PopupListOf(*l.list));
        QCOMPARE(l.w.take(), QStringList{});
        QCOMPARE(l.list->Text(), Items[4]);
    }

    // With the popup open, a typed key edits the text, completed as ever, and
    // the popup's current item follows it.
    void typingWithThePopupOpenEditsTheText()
    {
        ListWindow l;
        QVERIFY(l.w.show());
        QTest::keyClick(l.edit(), Qt::Key_Down, Qt::AltModifier);
        QAbstractItemView *popup = tk::PopupListOf(*l.list);
        QVERIFY(popup);
        QTest::keyClick(popup, Qt::Key_B, Qt::NoModifier);
        QCOMPARE(l.list->Text(), Items[4]);
        QCOMPARE(l.w.take(), QStringList{"change " + Q(Items[4])});
        QVERIFY(tk::PopupListOf(*l.list));
        QCOMPARE(popup->currentIndex().row(), 4);
        QTest::keyClick(popup, Qt::Key_Escape);
    }

    // Qt gives a touchpad's turn in small parts: they add up to whole steps.
    // A list without the focus lets the wheel go by.
    void theWheelStepsInTheFocusedListOnly()
    {
        ListWindow l;
        QVERIFY(l.w.show());
        QWidget *widget = tk::WidgetOf(*l.list);
        const auto turn = [widget](int delta) {
            const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
            QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(widget, &wheel);
        };
        l.field->SetText("x");
        tk::WidgetOf(*l.field)->setFocus();
        turn(-120);
        QCOMPARE(l.w.take(), QStringList{});
        l.edit()->setFocus();
        turn(-60);
        QCOMPARE(l.w.take(), QStringList{});
        turn(-60);
        turn(-240);
        QCOMPARE(l.w.take(), (QStringList{"change " + Q(Items[0]), "change " + Q(Items[2])}));
        turn(120);
        QCOMPARE(l.w.take(), QStringList{"change " + Q(Items[1])});
    }

    // Where there is no room below the list, the popup opens above it, where
    // the rules put it.
    void thePopupGoesWhereTheRulesPutIt()
    {
        ListWindow l;
        QVERIFY(l.w.show());
        QWidget *window = tk::WidgetOf(l.w.window())->window();
        const QRect work = window->screen()->availableGeometry();
        window->move(window->x(), work.bottom() - tk::WidgetOf(*l.list)->mapTo(window, QPoint(0, 30)).y());
        QTest::qWait(10);
        QTest::keyClick(l.edit(), Qt::Key_F4);
        QAbstractItemView *popup = tk::PopupListOf(*l.list);
        QVERIFY(popup);
        QWidget *list = tk::WidgetOf(*l.list);
        const QPoint at = list->mapToGlobal(QPoint(0, 0));
        const tk::PopupPlace place = tk::PlacePopup({at.x(), at.y(), list->width(), list->height()},
                                                    {work.x(), work.y(), work.width(), work.height()},
                                                    int(Items.size()), popup->sizeHintForRow(0), 4);
        QCOMPARE(popup->window()->geometry(), QRect(place.left, place.top, place.width, place.height));
        QVERIFY(popup->window()->geometry().bottom() < at.y());
        QTest::keyClick(popup, Qt::Key_Escape);
    }
};

QTEST_MAIN(DropDownListTest)
#include "drop_down_list_test.moc"
