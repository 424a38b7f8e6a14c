// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The window as a screen reader operates it, through Qt's accessible
// interfaces: what each control is, what it is called, and that each of its
// actions is the same input as a person's click, space bar or edit, run from
// the event loop after the action has returned.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QSet>
#include <QTest>
#include <QWidget>

#include <climits>
#include <utility>

#include "driver/dump.h"
#include "support/calculator.h"
#include "support/names.h"
#include "support/steps.h"
#include "toolkit/qt/qt_bridge.h"

using steps::Q;

namespace {

// What a reader works on: a control's own object, or for a list its text
// part, the combo box that takes the focus.
QAccessibleInterface *Face(const test::Calculator &calc, const char *name)
{
    QWidget *widget = tk::WidgetOf(calc.control(name));
    return QAccessible::queryAccessibleInterface(widget->focusProxy() ? widget->focusProxy() : widget);
}

// A reader's action: "press NAME", "toggle NAME", "set NAME TEXT" (the
// list's text), "choose NAME INDEX" (an item of the list, as its text),
// "step NAME next|prev" (an arrow of a spinner).
void Act(test::Calculator &calc, const QString &action)
{
    const QString verb = action.section(' ', 0, 0);
    const std::string name = action.section(' ', 1, 1).toStdString();
    const QString rest = action.section(' ', 2);
    QAccessibleInterface *face = Face(calc, name.c_str());
    QVERIFY(face);
    if (verb == u"press" || verb == u"toggle") {
        QAccessibleActionInterface *actions = face->actionInterface();
        QVERIFY(actions);
        const QString which =
            verb == u"press" ? QAccessibleActionInterface::pressAction() : QAccessibleActionInterface::toggleAction();
        QVERIFY2(actions->actionNames().contains(which), qPrintable(action));
        actions->doAction(which);
    } else if (verb == u"set") {
        QVERIFY(face->editableTextInterface());
        face->editableTextInterface()->replaceText(0, face->textInterface()->characterCount(), rest);
    } else if (verb == u"choose") {
        // An item read from the list's items, set as the list's text.
        QAccessibleInterface *item = face->child(0)->child(rest.toInt());
        QVERIFY2(item, qPrintable(action));
        face->editableTextInterface()->replaceText(0, face->textInterface()->characterCount(),
                                                   item->text(QAccessible::Name));
    } else if (verb == u"step") {
        QAccessibleInterface *arrow =
            face->child(test::DirectionNamed(rest.toStdString()) == tk::SpinDirection::Next ? 0 : 1);
        QVERIFY(arrow && arrow->actionInterface());
        arrow->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    } else {
        QFAIL(qPrintable("no such action: " + action));
    }
}

// The window's messages to a screen reader while it lives: each
// notification shown, by its name. (Qt tells a screen reader of its showing;
// offscreen no screen reader listens, so the showing itself is watched.)
class Told : public QObject {
public:
    Told() { qApp->installEventFilter(this); }
    ~Told() override { qApp->removeEventFilter(this); }

    // The messages since the last call.
    QStringList messages()
    {
        QApplication::processEvents();
        return std::exchange(shown_, {});
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType())
            if (QAccessibleInterface *face = QAccessible::queryAccessibleInterface(watched);
                face && face->role() == QAccessible::Notification)
                shown_ << face->text(QAccessible::Name);
        return false;
    }

private:
    QStringList shown_;
};

// A key pressed with MODIFIERS where the focus is, as a keyboard reports it.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = QApplication::focusWidget();
    QVERIFY2(target, "nothing has the focus");
    QTest::sendKeyEvent(QTest::Press, target, key, QString(), modifiers);
    QTest::sendKeyEvent(QTest::Release, target, key, QString(), modifiers);
    QApplication::processEvents();
}

void Focus(test::Calculator &calc, const char *name)
{
    QWidget *w = tk::WidgetOf(calc.control(name));
    w->activateWindow();
    w->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

std::string Window(const test::Calculator &calc)
{
    return driver::Dump(calc.form(), "Form1");
}

// The names a reader hears for what is shown: every control but bevels and
// the labels that are the captions of others, and every spinner's arrows.
QStringList ShownNames(const test::Calculator &calc)
{
    QStringList names;
    for (const auto &c : calc.form().Controls()) {
        if (!c->Visible() || dynamic_cast<const tk::Bevel *>(c.get()))
            continue;
        if (dynamic_cast<const tk::Label *>(c.get()) && c->AccessibleName().empty())
            continue;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(tk::WidgetOf(*c));
        names << face->text(QAccessible::Name);
        if (dynamic_cast<const tk::Spinner *>(c.get()))
            for (int i = 0; i < face->childCount(); ++i)
                names << face->child(i)->text(QAccessible::Name);
    }
    return names;
}

}  // namespace

class ReaderTest : public QObject {
    Q_OBJECT

private slots:
    void namesAreUniqueAmongWhatIsShown_data()
    {
        QTest::addColumn<QStringList>("actions");
        QTest::newRow("at start") << QStringList{};
        QTest::newRow("ranges of K2 to K5 shown")
            << QStringList{"pick K2_CB 0", "pick K3_CB 0", "pick K4_CB 1", "pick K5_CB 2"};
        QTest::newRow("type II, the category boxes") << QStringList{"click Tip2", "pick K2_CB 0"};
    }

    void namesAreUniqueAmongWhatIsShown()
    {
        QFETCH(QStringList, actions);
        test::Calculator calc;
        steps::Run(calc, actions);
        const QStringList names = ShownNames(calc);
        QSet<QString> seen;
        for (const QString &name : names) {
            QVERIFY2(!name.isEmpty(), "a control without a name");
            QVERIFY2(!seen.contains(name), qPrintable("two controls are called " + name));
            seen.insert(name);
        }
    }

    void namesSayWhatTheyAre()
    {
        test::Calculator calc;
        steps::Run(calc,
                   {"pick K1_CB 3", "pick K2_CB 0", "pick K3_CB 1", "pick K4_CB 3", "pick K5_CB 0", "click Tip2"});
        QCOMPARE(Face(calc, "minK2B")->text(QAccessible::Name), QStringLiteral("K2: мінімум 1,5"));
        QCOMPARE(Face(calc, "maxK2B")->text(QAccessible::Name), QStringLiteral("K2: максимум 1,8"));
        QCOMPARE(Face(calc, "K1C")->text(QAccessible::Name), QStringLiteral("Категорія C"));
        QCOMPARE(Face(calc, "UpDownK2")->child(0)->text(QAccessible::Name), QStringLiteral("K2: більше на 0,01"));
        QCOMPARE(Face(calc, "SumaL")->text(QAccessible::Name), "Платіж без знижок: " + Q(calc.form().SumaL->Caption()));
        QCOMPARE(Face(calc, "SumaBigL")->text(QAccessible::Name), "До сплати: " + Q(calc.form().SumaBigL->Caption()));
        QCOMPARE(Face(calc, "BMKoef")->text(QAccessible::Name), QStringLiteral("Коефіцієнт Бонус-Малус"));
        QCOMPARE(Face(calc, "Tip1")->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                 QStringList{"Ctrl+1"});
    }

    void rolesAndStates()
    {
        test::Calculator calc;
        QWidget *top = tk::WidgetOf(calc.form())->window();
        QCOMPARE(QAccessible::queryAccessibleInterface(top)->role(), QAccessible::Window);

        // One of an exclusive group is a radio button, the switch alone in
        // its group a check box, a range button a push button.
        QAccessibleInterface *term = Face(calc, "SB12");
        QCOMPARE(term->role(), QAccessible::RadioButton);
        QVERIFY(term->state().checkable);
        QVERIFY(term->state().checked && term->state().pressed);
        QVERIFY(!Face(calc, "SB1")->state().checked);
        steps::Run(calc, QStringLiteral("click SB1"));
        QVERIFY(Face(calc, "SB1")->state().checked && !term->state().checked);
        QCOMPARE(Face(calc, "BMEnabB")->role(), QAccessible::CheckBox);
        QCOMPARE(bool(Face(calc, "BMEnabB")->state().checked), calc.form().BMEnabB->Down());
        QCOMPARE(Face(calc, "minK2B")->role(), QAccessible::Button);
        QVERIFY(!Face(calc, "minK2B")->state().checkable);

        QAccessibleInterface *list = Face(calc, "K4_CB");
        QCOMPARE(list->role(), QAccessible::ComboBox);
        QVERIFY(list->state().expandable && !list->state().expanded);
        QVERIFY(list->state().focusable);
        QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Водійський стаж осіб, відповідальність яких "
                                                               "застрахована по договору ОСЦПВ"));
        QAccessibleInterface *items = list->child(0);
        QCOMPARE(items->childCount(), 4);
        QCOMPARE(items->child(3)->text(QAccessible::Name), QStringLiteral("більше 10 років"));
        list->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        QVERIFY(!list->state().expanded);  // not inside the reader's call
        QApplication::processEvents();
        QVERIFY(list->state().expanded);
        QVERIFY(tk::PopupListOf(*calc.form().K4_CB));

        QAccessibleInterface *spinner = Face(calc, "KlassUD");
        QCOMPARE(spinner->role(), QAccessible::SpinBox);
        QAccessibleValueInterface *value = spinner->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->currentValue().toInt(), 2);
        QCOMPARE(value->minimumValue().toInt(), -1);
        QCOMPARE(value->maximumValue().toInt(), 13);
    }

    // A value set past an end walks to the end, one arrow's click a step,
    // from the event loop.
    void aValuePastAnEndStopsThere()
    {
        test::Calculator calc;
        steps::Run(calc, {"pick K1_CB 3", "pick K2_CB 0", "pick K3_CB 1", "pick K4_CB 3", "pick K5_CB 0"});
        QAccessibleValueInterface *value = Face(calc, "KlassUD")->valueInterface();
        value->setCurrentValue(1000000);
        QCOMPARE(value->currentValue().toInt(), 2);
        QApplication::processEvents();
        QCOMPARE(value->currentValue().toInt(), 13);
        value->setCurrentValue(-1000000);
        QApplication::processEvents();
        QCOMPARE(value->currentValue().toInt(), -1);
    }

    // Each reader's action leaves the window as the person's input it stands
    // for does, and changes nothing before the event loop runs it.
    void actionsAreTheInputTheyStandFor_data()
    {
        QTest::addColumn<QStringList>("prelude");
        QTest::addColumn<QStringList>("byReader");
        QTest::addColumn<QStringList>("byPerson");
        const QStringList chosen{"pick K1_CB 3", "pick K2_CB 0", "pick K3_CB 1", "pick K4_CB 3", "pick K5_CB 0"};
        QTest::newRow("toggle 1 month") << chosen << QStringList{"toggle SB1"} << QStringList{"click SB1"};
        QTest::newRow("press 7 months") << chosen << QStringList{"press SB7"} << QStringList{"click SB7"};
        QTest::newRow("toggle the latched 12 months") << chosen + QStringList{"click ManyDogB2", "click Lim50B"}
                                                      << QStringList{"toggle SB12"} << QStringList{"click SB12"};
        QTest::newRow("toggle the bonus-malus switch") << chosen + QStringList{"arrow KlassUD next"}
                                                       << QStringList{"toggle BMEnabB"} << QStringList{"click BMEnabB"};
        QTest::newRow("toggle the switch twice") << chosen << QStringList{"toggle BMEnabB", "toggle BMEnabB"}
                                                 << QStringList{"click BMEnabB", "click BMEnabB"};
        QTest::newRow("press type II") << chosen << QStringList{"press Tip2"} << QStringList{"click Tip2"};
        QTest::newRow("toggle limit 75 000") << chosen << QStringList{"toggle Lim75B"} << QStringList{"click Lim75B"};
        QTest::newRow("press a discount") << chosen << QStringList{"press ManyDogB3"} << QStringList{"click ManyDogB3"};
        QTest::newRow("press the K2 maximum") << chosen << QStringList{"press maxK2B"} << QStringList{"click maxK2B"};
        QTest::newRow("an arrow of K2") << chosen << QStringList{"step UpDownK2 next", "step UpDownK2 next"}
                                        << QStringList{"arrow UpDownK2 next", "arrow UpDownK2 next"};
        QTest::newRow("an arrow of the claims")
            << chosen << QStringList{"step VuplatuUD next"} << QStringList{"arrow VuplatuUD next"};
        QTest::newRow("a category box") << chosen + QStringList{"click Tip2"} << QStringList{"toggle K1D"}
                                        << QStringList{"click K1D"};
        QTest::newRow("the benefit, granted")
            << chosen << QStringList{"toggle Pension"} << QStringList{"key Pension space"};
        QTest::newRow("the benefit, refused") << chosen + QStringList{"click Lim50B"} << QStringList{"toggle Pension"}
                                              << QStringList{"key Pension space"};
        QTest::newRow("a zone set as text") << chosen << QStringList{"set K2_CB Зона 3     міста з населенням від 500 "
                                                                     "тис. до 1 млн. чол. (Запоріжжя, Львів, Кривий "
                                                                     "Ріг, Миколаїв)"}
                                            << QStringList{"pick K2_CB 2"};
        QTest::newRow("persons set as text")
            << chosen << QStringList{"set K5_CB дві особи"} << QStringList{"paste K5_CB \"дві особи\""};
        QTest::newRow("a text that is no item")
            << chosen << QStringList{"set K4_CB xyz"} << QStringList{"paste K4_CB \"xyz\""};
        QTest::newRow("a hidden button is not pressed")
            << chosen + QStringList{"click Tip2"} << QStringList{"press ManyDogB1"} << QStringList{};
        QTest::newRow("a disabled one neither")
            << chosen + QStringList{"click SB3"} << QStringList{"toggle Lim50B", "toggle BMEnabB"} << QStringList{};
    }

    void actionsAreTheInputTheyStandFor()
    {
        QFETCH(QStringList, prelude);
        QFETCH(QStringList, byReader);
        QFETCH(QStringList, byPerson);
        std::string readers, persons;
        std::vector<tk::BoxRequest> readerBoxes, personBoxes;
        {
            test::Calculator calc;
            steps::Run(calc, prelude);
            calc.takeBoxes();
            for (const QString &action : byReader) {
                const std::string before = Window(calc);
                Act(calc, action);
                QCOMPARE(Q(Window(calc)), Q(before));
                QVERIFY(calc.takeBoxes().empty());
                QApplication::processEvents();
                readerBoxes = calc.takeBoxes();
            }
            readers = Window(calc);
            // However many times the toggle ran, one term is latched.
            int terms = 0;
            for (const tk::LatchButton *b : calc.form().Group(2))
                terms += b->Down();
            QCOMPARE(terms, 1);
        }
        {
            test::Calculator calc;
            steps::Run(calc, prelude);
            calc.takeBoxes();
            steps::Run(calc, byPerson);
            personBoxes = calc.takeBoxes();
            persons = Window(calc);
        }
        QCOMPARE(Q(readers), Q(persons));
        QCOMPARE(readerBoxes.size(), personBoxes.size());
    }

    // A quote of each contract type made by a screen reader's actions alone
    // is the quote the mouse makes.
    void wholeQuoteByReaderAlone_data()
    {
        QTest::addColumn<QStringList>("byReader");
        QTest::addColumn<QStringList>("byPerson");
        QTest::newRow("type III, the benefit, 11 months, bonus-malus")
            << QStringList{"choose K1_CB 3", "choose K2_CB 0", "step UpDownK2 next", "step UpDownK2 next",
                           "choose K3_CB 1", "choose K4_CB 3", "choose K5_CB 0",     "choose K6_CB 0",
                           "toggle Pension", "press SB11",     "step VuplatuUD next"}
            << QStringList{"pick K1_CB 3",      "pick K2_CB 0", "arrow UpDownK2 next", "arrow UpDownK2 next",
                           "pick K3_CB 1",      "pick K4_CB 3", "pick K5_CB 0",        "pick K6_CB 0",
                           "key Pension space", "click SB11",   "arrow VuplatuUD next"};
        QTest::newRow("type I, discount, 75 000")
            << QStringList{"press Tip1",   "choose K1_CB 2", "choose K2_CB 1",  "choose K3_CB 1", "choose K4_CB 0",
                           "press maxK4B", "choose K6_CB 0", "press ManyDogB2", "toggle Lim75B"}
            << QStringList{"click Tip1",   "pick K1_CB 2", "pick K2_CB 1",    "pick K3_CB 1", "pick K4_CB 0",
                           "click maxK4B", "pick K6_CB 0", "click ManyDogB2", "click Lim75B"};
        QTest::newRow("type II, two categories, 3 months")
            << QStringList{"press Tip2",     "toggle K1B",     "toggle K1E",     "choose K2_CB 0",
                           "choose K3_CB 1", "choose K4_CB 2", "choose K6_CB 1", "press SB3"}
            << QStringList{"click Tip2",   "click K1B",    "click K1E",    "pick K2_CB 0",
                           "pick K3_CB 1", "pick K4_CB 2", "pick K6_CB 1", "click SB3"};
    }

    void wholeQuoteByReaderAlone()
    {
        QFETCH(QStringList, byReader);
        QFETCH(QStringList, byPerson);
        std::string readers, persons;
        std::vector<tk::BoxRequest> readerBoxes, personBoxes;
        {
            test::Calculator calc;
            for (const QString &action : byReader) {
                Act(calc, action);
                QApplication::processEvents();
            }
            QVERIFY(steps::Shown(calc, "SumaBigL") != u"0,00");
            readers = Window(calc);
            readerBoxes = calc.takeBoxes();
        }
        {
            test::Calculator calc;
            steps::Run(calc, byPerson);
            persons = Window(calc);
            personBoxes = calc.takeBoxes();
        }
        QCOMPARE(Q(readers), Q(persons));
        QCOMPARE(readerBoxes.size(), personBoxes.size());
    }

    // What changes away from the focus is told once the input is handled,
    // as one message: what a latching button's key did, or that it could
    // not, and the new amount due, once however often a handler wrote it
    // and not when it came back to where it was. A coefficient stepped in
    // its field is told as its new value.
    void changesAreToldOnce()
    {
        test::Calculator calc;
        steps::Run(calc, {"pick K1_CB 2", "pick K2_CB 0", "pick K3_CB 1", "pick K4_CB 3", "pick K5_CB 0"});
        Focus(calc, "EK2");
        Told told;
        const auto amount = [&calc] { return "До сплати: " + Q(calc.form().SumaBigL->Caption()); };

        Press(Qt::Key_PageUp, Qt::ControlModifier);
        QVERIFY(calc.form().SB11->Down());
        QVERIFY(Face(calc, "SB11")->state().checked);
        QCOMPARE(told.messages(), QStringList{"Строк дії договору: 11 міс. " + amount()});

        Press(Qt::Key_5, Qt::ControlModifier);
        QCOMPARE(told.messages(), QStringList{QStringLiteral("Ліміт по майну: 50 000: недоступно")});

        QAccessibleValueInterface *value = Face(calc, "EK2")->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->minimumValue().toDouble(), 1.5);
        QCOMPARE(value->maximumValue().toDouble(), 1.8);
        Press(Qt::Key_Up);
        QCOMPARE(value->currentValue().toDouble(), 1.51);
        QCOMPARE(told.messages(), QStringList{amount()});
        // At the end of the range a step changes nothing, and nothing is told.
        Press(Qt::Key_End);
        told.messages();
        Press(Qt::Key_Up);
        QCOMPARE(told.messages(), QStringList{});

        // The switch says its new state.
        Press(Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(told.messages().value(0).section(u'.', 0, 0), QStringLiteral("Система Бонус-Малус: вимкнено"));
        Press(Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(told.messages().value(0).section(u'.', 0, 0), QStringLiteral("Система Бонус-Малус: увімкнено"));

        // From type II with two boxes ticked, type I writes the amount for
        // each box and again after: one amount is told, the last.
        steps::Run(calc, {"click Tip2", "pick K3_CB 1", "click K1B", "click K1D"});
        told.messages();
        Press(Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(told.messages(), QStringList{"I тип. " + amount()});
    }

    // Every text in the window answers at every offset, inside, at the ends
    // and past them, with every boundary kind, each piece a piece of its
    // text that holds the offset, the one before ending where it starts and
    // the one after starting where it ends.
    void everyTextAnswersEveryOffset()
    {
        test::Calculator calc;
        steps::Run(calc, {"pick K1_CB 3", "pick K2_CB 0", "pick K3_CB 1", "pick K4_CB 3", "pick K5_CB 2"});
        const QAccessible::TextBoundaryType boundaries[] = {
            QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
            QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};
        int asked = 0;
        for (const auto &c : calc.form().Controls()) {
            QWidget *w = tk::WidgetOf(*c);
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w->focusProxy() ? w->focusProxy() : w);
            QAccessibleTextInterface *text = face ? face->textInterface() : nullptr;
            if (!text)
                continue;
            ++asked;
            const QString whole = text->text(0, -1);
            const int n = text->characterCount();
            QCOMPARE(whole.size(), n);
            for (const int offset : {INT_MIN, -1000, -2, -1, 0, 1, n / 2, n - 1, n, n + 1, INT_MAX}) {
                const int o = offset == -1 ? n : offset;
                const bool inside = o >= 0 && o <= n;
                for (const QAccessible::TextBoundaryType b : boundaries) {
                    const QString where = QString("%1 at %2, boundary %3").arg(Q(c->Name())).arg(offset).arg(b);
                    int start = 0, end = 0, beforeStart = 0, beforeEnd = 0, afterStart = 0, afterEnd = 0;
                    const QString at = text->textAtOffset(offset, b, &start, &end);
                    const QString before = text->textBeforeOffset(offset, b, &beforeStart, &beforeEnd);
                    const QString after = text->textAfterOffset(offset, b, &afterStart, &afterEnd);
                    if (!inside) {
                        QVERIFY2(at.isEmpty() && start == -1 && end == -1, qPrintable(where));
                        QVERIFY2(before.isEmpty() && after.isEmpty(), qPrintable(where));
                        continue;
                    }
                    QVERIFY2(0 <= start && start <= end && end <= n, qPrintable(where));
                    QCOMPARE(at, whole.mid(start, end - start));
                    if (b == QAccessible::CharBoundary && o == n)
                        QVERIFY2(at.isEmpty() && start == n, qPrintable(where));
                    else if (n > 0)
                        QVERIFY2(start <= std::min(o, n - 1) && std::min(o, n - 1) < end, qPrintable(where));
                    if (beforeStart != -1) {
                        QCOMPARE(before, whole.mid(beforeStart, beforeEnd - beforeStart));
                        QCOMPARE(beforeEnd, b == QAccessible::CharBoundary ? o : start);
                    }
                    if (afterStart != -1) {
                        QCOMPARE(after, whole.mid(afterStart, afterEnd - afterStart));
                        QCOMPARE(afterStart, end);
                    }
                }
            }
        }
        QCOMPARE(asked, 17);
    }

    // An action whose handler shows a box returns before the box: the box
    // comes from the event loop, and the window's rule is applied.
    void anActionThatShowsABoxReturnsAtOnce()
    {
        test::Calculator calc;
        QAccessibleInterface *benefit = Face(calc, "Pension");
        QCOMPARE(benefit->role(), QAccessible::CheckBox);
        benefit->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(calc.takeBoxes().empty());
        QVERIFY(!calc.form().Pension->Checked());
        QApplication::processEvents();
        const std::vector<tk::BoxRequest> boxes = calc.takeBoxes();
        QCOMPARE(boxes.size(), std::size_t(1));
        QCOMPARE(Q(boxes[0].title), QStringLiteral("Помилка вибору коефіцієнтів"));
        QVERIFY(!calc.form().Pension->Checked());
        QVERIFY(!benefit->state().checked);
    }
};

QTEST_MAIN(ReaderTest)
#include "reader_test.moc"
