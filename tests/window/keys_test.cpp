// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Every button can be reached from the keyboard: each shortcut of the window
// and each key of a coefficient field gives exactly the window that the
// click it stands for gives, and a key that reaches no clickable button
// changes nothing.
#include <QApplication>
#include <QKeySequence>
#include <QTest>
#include <QWidget>

#include "driver/dump.h"
#include "support/calculator.h"
#include "support/steps.h"
#include "toolkit/qt/qt_bridge.h"

namespace {

// Focuses FOCUS (a list or field) as a person does, then presses each key
// in turn, each where the focus is.
void PressKeys(test::Calculator &calc, const QString &focus, const QStringList &keys)
{
    // Qt sends keys to widgets, so the test needs the one behind the toolkit's control.
    QWidget *w = tk::WidgetOf(calc.control(focus.toStdString()));
    w->activateWindow();
    w->setFocus(Qt::TabFocusReason);
    // Activation and focus may arrive as queued events, and the first key must not be sent before
    // they are handled.
    QApplication::processEvents();
    for (const QString &keyName : keys) {
        // Portable names such as "Ctrl+PgUp" read the same whatever the language of the system.
        const QKeySequence sequence = QKeySequence::fromString(keyName, QKeySequence::PortableText);
        // A sequence can hold several keys, and only the first is sent below. QVERIFY2 returns
        // from the function it stands in, which is why this helper returns void.
        QVERIFY2(sequence.count() == 1, qPrintable("not one key: " + keyName));
        const QKeyCombination combination = sequence[0];
        // Asked again for every key, because the key before it may have moved the focus.
        QWidget *target = QApplication::focusWidget();
        QVERIFY2(target, "nothing has the focus");
        // As a keyboard reports it; QTest's own key clicks know Latin keys only.
        QTest::sendKeyEvent(QTest::Press, target, combination.key(), QString(), combination.keyboardModifiers());
        QTest::sendKeyEvent(QTest::Release, target, combination.key(), QString(), combination.keyboardModifiers());
        QApplication::processEvents();
    }
}

// A whole quote by the keyboard alone, from the focus the window opens
// with: "to NAME" presses Tab until NAME has the focus; any other entry is a
// key pressed where the focus is.
void KeyboardOnly(test::Calculator &calc, const QStringList &script)
{
    // No control is focused here, so the script starts where the window itself puts the focus.
    tk::WidgetOf(calc.form())->window()->activateWindow();
    QApplication::processEvents();
    for (const QString &entry : script) {
        if (!entry.startsWith(u"to ")) {
            const QKeyCombination key = QKeySequence::fromString(entry, QKeySequence::PortableText)[0];
            QWidget *target = QApplication::focusWidget();
            QVERIFY2(target, "nothing has the focus");
            QTest::sendKeyEvent(QTest::Press, target, key.key(), QString(), key.keyboardModifiers());
            QTest::sendKeyEvent(QTest::Release, target, key.key(), QString(), key.keyboardModifiers());
            QApplication::processEvents();
            continue;
        }
        QWidget *wanted = tk::WidgetOf(calc.control(entry.mid(3).toStdString()));
        // A control can be made of several widgets, with the focus on an inner one, so a
        // descendant of the wanted widget counts as well.
        auto focused = [wanted] {
            QWidget *f = QApplication::focusWidget();
            return f && (f == wanted || wanted->isAncestorOf(f));
        };
        // Once round the tab order at the most.
        for (int presses = 0; !focused() && presses < 30; ++presses) {
            // Each Tab goes to the widget focused at that moment, which must exist before it is
            // used. Nothing is pressed if the wanted control already has the focus.
            QVERIFY2(QApplication::focusWidget(), "nothing has the focus");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QVERIFY2(focused(), qPrintable("Tab never reaches " + entry.mid(3)));
    }
}

// What one run leaves behind: the dump of the whole window and the boxes shown. Two runs count as
// equal when both agree.
struct Outcome {
    std::string window;
    std::vector<tk::BoxRequest> boxes;
};

// Plays the prelude in a new window, then either the keys or the clicks. The caller passes one of
// the two empty, and with both empty the result is the prelude alone.
Outcome Run(const QStringList &prelude, const QString &focus, const QStringList &keys, const QStringList &clicks,
            int year)
{
    test::Calculator calc({year, 3, 1});
    steps::Run(calc, prelude);
    // Drops the boxes of the prelude, so that only those of the keys or clicks are compared.
    calc.takeBoxes();
    // Without keys the focus is left alone, and "focus" is not used.
    if (!keys.isEmpty())
        PressKeys(calc, focus, keys);
    steps::Run(calc, clicks);
    // A braced list is evaluated from left to right, so the window is dumped before the boxes are
    // taken.
    return {driver::Dump(calc.form(), "Form1"), calc.takeBoxes()};
}

}  // namespace

class KeysTest : public QObject {
    Q_OBJECT

private slots:
    // "clicks" is what the keys should amount to. Rows where it is empty expect the window just as
    // the prelude left it, because the button is hidden, disabled or missing.
    void keyGivesTheWindowOfItsClick_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QStringList>("prelude");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("clicks");
        const QStringList chosen{"pick K1_CB 3", "pick K2_CB 0", "pick K3_CB 1", "pick K4_CB 3", "pick K5_CB 0"};
        // The year comes last with a default, since only the row before 2006 needs another one.
        auto row = [](const char *name, const QStringList &prelude, const QString &focus, const QStringList &keys,
                      const QStringList &clicks,
                      int year = 2026) { QTest::newRow(name) << year << prelude << focus << keys << clicks; };

        row("Ctrl+1: type I", chosen, "K1_CB", {"Ctrl+1"}, {"click Tip1"});
        row("Ctrl+2: type II", chosen, "K2_CB", {"Ctrl+2"}, {"click Tip2"});
        row("Ctrl+3: type III again", chosen, "K5_CB", {"Ctrl+3"}, {"click Tip3"});
        row("Ctrl+3 back from type II, boxes ticked", {"click Tip2", "click K1B", "click K1D"}, "K1B", {"Ctrl+3"},
            {"click Tip3"});
        row("Ctrl+1 from the keypad", chosen, "K1_CB", {"Ctrl+Num+1"}, {"click Tip1"});
        // The "б" typed first leaves the list in the middle of text entry, where the shortcut must
        // still reach the window and not the text.
        row("Ctrl+1 with the list's text selected", chosen + QStringList{"type K4_CB \"б\""}, "K4_CB", {"Ctrl+1"},
            {"click Tip1"});
        row("Ctrl+5: limit 50 000", chosen, "EK2", {"Ctrl+5"}, {"click Lim50B"});
        row("Ctrl+6: limit 75 000", chosen, "K2_CB", {"Ctrl+6"}, {"click Lim75B"});
        row("Ctrl+4: limit 25 500 again", chosen + QStringList{"arrow UpDownK2 next"}, "EK2", {"Ctrl+4"},
            {"click Lim25B"});
        // The button is disabled at this term, so the shortcut must do no more than a click could.
        row("Ctrl+5 under 6 months: disabled", chosen + QStringList{"click SB6"}, "K2_CB", {"Ctrl+5"}, {});
        row("Ctrl+8: discount 5-9", chosen, "K3_CB", {"Ctrl+8"}, {"click ManyDogB1"});
        row("Ctrl+9: discount 10-19", chosen, "K3_CB", {"Ctrl+9"}, {"click ManyDogB2"});
        row("Ctrl+0: discount 20-...", chosen, "K3_CB", {"Ctrl+0"}, {"click ManyDogB3"});
        row("Ctrl+7: discount 1-4 again", chosen + QStringList{"click ManyDogB3"}, "K3_CB", {"Ctrl+7"},
            {"click ManyDogB0"});
        row("Ctrl+8 under type II: hidden", chosen + QStringList{"click Tip2"}, "K3_CB", {"Ctrl+8"}, {});
        row("Ctrl+PageUp: 11 months", chosen, "K1_CB", {"Ctrl+PgUp"}, {"click SB11"});
        // The key moves one term at a time, so two presses equal a click on each term in turn.
        row("Ctrl+PageUp twice", chosen, "K1_CB", {"Ctrl+PgUp", "Ctrl+PgUp"}, {"click SB11", "click SB10"});
        row("Ctrl+PageUp from 7 to 6 months", chosen + QStringList{"click SB7"}, "EK7", {"Ctrl+PgUp"}, {"click SB6"});
        row("Ctrl+PageDown from 6 to 7 months", chosen + QStringList{"click SB6"}, "EK7", {"Ctrl+PgDown"},
            {"click SB7"});
        // The terms do not wrap round: the key stops at 12 months here, and at 15 days in the next
        // row.
        row("Ctrl+PageDown at 12 months: none", chosen + QStringList{"click ManyDogB2"}, "K1_CB", {"Ctrl+PgDown"}, {});
        row("Ctrl+PageUp at 15 days: none", chosen + QStringList{"click SB0"}, "K1_CB", {"Ctrl+PgUp"}, {});
        row("Ctrl+B: bonus-malus off", chosen + QStringList{"arrow KlassUD next"}, "K1_CB", {"Ctrl+B"},
            {"click BMEnabB"});
        row("Ctrl+B twice: on again", chosen, "VuplatuE", {"Ctrl+B", "Ctrl+B"}, {"click BMEnabB", "click BMEnabB"});
        // И sits on the key of the Latin B, so the same physical key has to work when the layout
        // is Ukrainian.
        row("Ctrl+B on a Ukrainian layout", chosen, "K1_CB", {"Ctrl+И"}, {"click BMEnabB"});
        row("Ctrl+B under 6 months: disabled", chosen + QStringList{"click SB6"}, "K1_CB", {"Ctrl+B"}, {});
        row("Ctrl+B before 2006: hidden", chosen, "K1_CB", {"Ctrl+B"}, {}, 2005);

        row("EK2 up: the spinner's next", chosen, "EK2", {"Up"}, {"arrow UpDownK2 next"});
        row("EK2 down after two up", chosen, "EK2", {"Up", "Up", "Down"},
            {"arrow UpDownK2 next", "arrow UpDownK2 next", "arrow UpDownK2 prev"});
        // The step is refused at the minimum, so the key is compared with an arrow click that is
        // refused as well.
        row("EK2 down at the minimum", chosen, "EK2", {"Down"}, {"arrow UpDownK2 prev"});
        row("EK2 End: the maximum", chosen, "EK2", {"End"}, {"click maxK2B"});
        row("EK2 Home after steps: the minimum", chosen + QStringList{"arrow UpDownK2 next"}, "EK2", {"Home"},
            {"click minK2B"});
        row("EK3 End", {"pick K3_CB 0"}, "EK3", {"End"}, {"click maxK3B"});
        row("EK3 up", {"pick K3_CB 0"}, "EK3", {"Up"}, {"arrow UpDownK3 next"});
        row("EK4 End then down", {"pick K4_CB 1"}, "EK4", {"End", "Down"}, {"click maxK4B", "arrow UpDownK4 prev"});
        row("EK5 up then Home", {"pick K5_CB 2"}, "EK5", {"Up", "Home"}, {"arrow UpDownK5 next", "click minK5B"});
        // No zone is chosen, so there is no range and none of the four keys has a button to press.
        row("EK2 keys without a range: none", {}, "EK2", {"Up", "End", "Home", "Down"}, {});
        // The zone is chosen, but the raised limit hides its range buttons, so the keys do
        // nothing.
        row("EK2 keys under 50 000: none", chosen + QStringList{"click Lim50B"}, "EK2", {"Up", "End"}, {});
        row("VuplatuE up, as before", chosen, "VuplatuE", {"Up"}, {"arrow VuplatuUD next"});
    }

    // The mouse run is the yardstick: both windows get the same prelude, and the row needs no
    // expected values of its own.
    void keyGivesTheWindowOfItsClick()
    {
        QFETCH(int, year);
        QFETCH(QStringList, prelude);
        QFETCH(QString, focus);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, clicks);
        const Outcome byKeys = Run(prelude, focus, keys, {}, year);
        const Outcome byMouse = Run(prelude, focus, {}, clicks, year);
        QCOMPARE(QString::fromStdString(byKeys.window), QString::fromStdString(byMouse.window));
        // Compared before the loop, which indexes both lists with one counter.
        QCOMPARE(byKeys.boxes.size(), byMouse.boxes.size());
        for (std::size_t i = 0; i < byKeys.boxes.size(); ++i)
            QCOMPARE(QString::fromStdString(byKeys.boxes[i].text), QString::fromStdString(byMouse.boxes[i].text));
    }

    // A quote of each contract type made by the keyboard alone is the quote
    // the mouse makes.
    void wholeQuoteByKeyboardAlone_data()
    {
        QTest::addColumn<QStringList>("keys");
        // The clicks name the end result, while the keys pass through what lies between: four
        // presses of Down equal "pick K1_CB 3", and nine of Ctrl+PgUp, from 12 months down, equal
        // "click SB3". Nothing chosen on the way may leave a trace.
        QTest::addColumn<QStringList>("clicks");
        QTest::newRow("type III, the benefit, 11 months, bonus-malus")
            << QStringList{"to K1_CB", "Down",       "Down",  "Down",      "Down",        "to K2_CB", "Down",
                           "to EK2",   "Up",         "Up",    "to K3_CB",  "Down",        "Down",     "to K4_CB",
                           "Down",     "Down",       "Down",  "Down",      "to K5_CB",    "Down",     "to K6_CB",
                           "Down",     "to Pension", "Space", "Ctrl+PgUp", "to VuplatuE", "Up"}
            << QStringList{"pick K1_CB 3",      "pick K2_CB 0", "arrow UpDownK2 next", "arrow UpDownK2 next",
                           "pick K3_CB 1",      "pick K4_CB 3", "pick K5_CB 0",        "pick K6_CB 0",
                           "key Pension space", "click SB11",   "arrow VuplatuUD next"};
        QTest::newRow("type I, discount, 75 000")
            << QStringList{"Ctrl+1", "to K1_CB", "Down", "Down",   "Down",     "to K2_CB", "Down",
                           "Down",   "to K3_CB", "Down", "Down",   "to K4_CB", "Down",     "to EK4",
                           "End",    "to K6_CB", "Down", "Ctrl+9", "Ctrl+6"}
            << QStringList{"click Tip1",   "pick K1_CB 2", "pick K2_CB 1",    "pick K3_CB 1", "pick K4_CB 0",
                           "click maxK4B", "pick K6_CB 0", "click ManyDogB2", "click Lim75B"};
        // Under type II a legal person has no K3: the list is opened and
        // walked in its items, so no item on the way is chosen.
        QTest::newRow("type II, two categories, 3 months")
            << QStringList{"Ctrl+2",    "to K1B",    "Space",     "to K1E",    "Space",     "to K2_CB",  "Down",
                           "to K3_CB",  "F4",        "Down",      "Down",      "Return",    "to K4_CB",  "Down",
                           "Down",      "Down",      "to K6_CB",  "Down",      "Down",      "Ctrl+PgUp", "Ctrl+PgUp",
                           "Ctrl+PgUp", "Ctrl+PgUp", "Ctrl+PgUp", "Ctrl+PgUp", "Ctrl+PgUp", "Ctrl+PgUp", "Ctrl+PgUp"}
            << QStringList{"click Tip2",   "click K1B",    "click K1E",    "pick K2_CB 0",
                           "pick K3_CB 1", "pick K4_CB 2", "pick K6_CB 1", "click SB3"};
    }

    void wholeQuoteByKeyboardAlone()
    {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, clicks);
        // Declared outside the blocks because each calculator is gone at the end of its block; the
        // two windows never exist at the same time.
        std::string byKeys, byMouse;
        std::vector<tk::BoxRequest> keysBoxes, mouseBoxes;
        {
            test::Calculator calc;
            KeyboardOnly(calc, keys);
            // Guards against two equal but unfinished quotes: a payment of 0,00 would mean that a
            // key missed its control.
            QVERIFY(steps::Shown(calc, "SumaBigL") != u"0,00");
            byKeys = driver::Dump(calc.form(), "Form1");
            keysBoxes = calc.takeBoxes();
        }
        {
            test::Calculator calc;
            steps::Run(calc, clicks);
            byMouse = driver::Dump(calc.form(), "Form1");
            mouseBoxes = calc.takeBoxes();
        }
        QCOMPARE(QString::fromStdString(byKeys), QString::fromStdString(byMouse));
        QCOMPARE(keysBoxes.size(), mouseBoxes.size());
        for (std::size_t i = 0; i < keysBoxes.size(); ++i)
            QCOMPARE(QString::fromStdString(keysBoxes[i].text), QString::fromStdString(mouseBoxes[i].text));
    }

    // The keys of a field leave its text alone where they have nothing to
    // do, and Home and End with Shift still select as in any field.
    void fieldKeysKeepTheirOwnUseElsewhere()
    {
        test::Calculator calc;
        steps::Run(calc, QStringLiteral("pick K2_CB 0"));
        QWidget *w = tk::WidgetOf(calc.control("EK2"));
        w->activateWindow();
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // End alone would press the maximum button and write 1,8. With Shift it only selects, so
        // the field must still read 1,5.
        QTest::keyClick(w, Qt::Key_End, Qt::ShiftModifier);
        QCOMPARE(steps::Shown(calc, "EK2"), QStringLiteral("1,5"));
    }

    // Goes over the form's own controls, so a button added later is checked without any change
    // here.
    void everyButtonNamesItsKeysInItsTip()
    {
        test::Calculator calc;
        for (const auto &c : calc.form().Controls()) {
            if (!dynamic_cast<const tk::ButtonBase *>(c.get()))
                continue;
            QVERIFY2(!c->ShortcutText().empty(), c->Name().c_str());
            // A button may have several shortcuts, parted by a comma and a space, and the tip has
            // to contain each of them.
            for (const QString &key : QString::fromStdString(c->ShortcutText()).split(", "))
                QVERIFY2(QString::fromStdString(c->Hint()).contains(key), c->Name().c_str());
        }
    }
};

QTEST_MAIN(KeysTest)
#include "keys_test.moc"
