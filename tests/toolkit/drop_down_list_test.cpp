// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Drop-down lists: a change on every pick and every edit by the user, none for
// what code writes; completion of typed text; the exact-match search.
#include <QLineEdit>
#include <QTest>

#include "driver/actions.h"
#include "small_window.h"
#include "toolkit/drop_down_list.h"
#include "toolkit/field.h"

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
        QTest::newRow("ignoring case, the first such item wins over an exact-case later one")
            << "al" << "Alpha" << "pha" << 2;
        QTest::newRow("a later key moves on to a later item") << "alpi" << "alpine" << "ne" << 4;
        QTest::newRow("Cyrillic, ignoring case") << "зона 2" << "Зона 2     міста" << "     міста" << 6;
        QTest::newRow("the Ukrainian ї matches Ї") << "їж" << "Їжак" << "ак" << 2;
        QTest::newRow("the next key replaces the completed part") << "Alx" << "Alx" << "" << 3;
        QTest::newRow("a text no item begins with stays as typed") << "xyz" << "xyz" << "" << 3;
        // The last letter only replaces the selected "a" with "a": no change.
        QTest::newRow("a text equal to an item completes nothing further") << "Beta" << "Beta" << "" << 3;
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

    void typingAnItemsBeginningGivesTheItemsText()
    {
        ListWindow l;
        QVERIFY(l.w.show());
        driver::Type(*l.list, "Зо");
        QCOMPARE(l.list->Text(), std::string("Зона 1     м. Київ"));
        QCOMPARE(l.list->Items().IndexOf(l.list->Text()), 0);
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

    void indexOf_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::newRow("the exact text") << "Beta" << 4;
        QTest::newRow("Latin in other case") << "bETA" << 4;
        QTest::newRow("of two items equal but for case, the first") << "ALPINE" << 3;
        QTest::newRow("Cyrillic in other case") << "ЗОНА 1     М. КИЇВ" << 0;
        QTest::newRow("the Ukrainian ї in other case") << "їЖАК" << 5;
        QTest::newRow("a trailing blank matters") << "Beta " << -1;
        QTest::newRow("the runs of blanks matter") << "Зона 1 м. Київ" << -1;
        QTest::newRow("a beginning is no match") << "Alp" << -1;
        QTest::newRow("the empty text") << "" << -1;
    }

    void indexOf()
    {
        QFETCH(QString, text);
        QFETCH(int, index);

        test::SmallWindow w;
        tk::Design d;
        d.items = {"Зона 1     м. Київ", "Зона 2     міста", "Alpha", "alpine", "Beta", "Їжак", "ALPINE"};
        auto *list = w.add<tk::DropDownList>("L", {10, 10, 300, 21}, d);
        QCOMPARE(list->Items().IndexOf(text.toStdString()), index);
    }
};

QTEST_MAIN(DropDownListTest)
#include "drop_down_list_test.moc"
