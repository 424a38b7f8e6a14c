// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The quote on the clipboard: Ctrl+Shift+C copies the whole quote as the
// window shows it, Ctrl+C with nothing selected the amount due alone; a
// selected text is copied as ever; neither changes anything in the window.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include "support/calculator.h"
#include "support/steps.h"
#include "tariff/list_items.h"
#include "toolkit/qt/qt_bridge.h"

namespace {

// A key pressed on the window, as the keyboard delivers it.
void Press(test::Calculator &calc, Qt::Key key, Qt::KeyboardModifiers mods)
{
    // The event goes to the top-level window, and the widget that has the focus at that moment
    // receives it, so a test settles focus and selection first. windowHandle() is null for a
    // widget that has no native window yet.
    QTest::keyClick(tk::WidgetOf(calc.form())->windowHandle(), key, mods);
}

// Ctrl+C or Ctrl+Shift+C, on a clipboard that holds something else before.
void Chord(test::Calculator &calc, Qt::KeyboardModifiers mods)
{
    // Without this text a key that did nothing would leave the result of an earlier chord behind,
    // and a comparison could pass by accident.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    Press(calc, Qt::Key_C, mods);
}

QString Clipboard()
{
    return QApplication::clipboard()->text();
}

// Every text and state a dump would show, to see that nothing changed.
QStringList Shown(test::Calculator &calc)
{
    // One entry per control, in the form's order: a visible control X whose text is 139,70 gives
    // "X+=139,70". Focus and selection are not recorded, so a test may move both between two calls
    // and still compare the lists.
    QStringList all;
    for (const auto &control : calc.form().Controls()) {
        QString entry = QString::fromStdString(control->Name()) + (control->Visible() ? "+" : "-");
        // Bevels and spinners are listed by name and visibility alone, so a spinner's position is
        // not part of the comparison.
        if (!dynamic_cast<const tk::Bevel *>(control.get()) && !dynamic_cast<const tk::Spinner *>(control.get()))
            entry += "=" + QString::fromStdString(calc.text(control->Name()));
        all << entry;
    }
    return all;
}

// The text of vehicle category I, as the tests' copy of the tariff has it.
QString Category(int i)
{
    // The index is not checked against the size of the list. It has to be the one that the row
    // picks in K1_CB: "pick K1_CB 2" goes with Category(2).
    return QString::fromStdString(test::VehicleCategories()[i]);
}

// With the window's defaults these picks give 279,39. The pick in K6_CB has to stay last:
// theAmountsTipSaysWhenCtrlCCopiesIt expects the text of that list to be the one left selected.
const QStringList PrivateCarInKyiv{"pick K1_CB 2", "pick K2_CB 0", "pick K3_CB 1",
                                   "pick K4_CB 3", "pick K5_CB 0", "pick K6_CB 0"};

}  // namespace

// Each run of a test builds its own calculator, so choices do not carry over from one to the next.
// The clipboard does, as it belongs to the whole application, and Chord resets it for that reason.
// Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row.
class QuoteTest : public QObject {
    Q_OBJECT

private slots:
    void ctrlShiftCCopiesTheQuote_data()
    {
        // QFETCH finds a column by this name and type, so both have to match the variable fetched
        // in the test.
        QTest::addColumn<QStringList>("entry");
        QTest::addColumn<QString>("quote");

        // 291,49 * 0,71 * 1,5 * 0,9 is 279,393, shown as 279,39. No bound line is expected, as
        // K2*K3*K4 is 1,35 and K1*3 is 2,13. The + operators bind tighter than <<, so the pieces
        // around Category(2) join into one value for the column.
        QTest::newRow("a private car under type III, the window's defaults")
            << PrivateCarInKyiv
            << "Страхомір: розрахунок платежу ОСЦПВ, 01.03.2026\n"
               "Тип договору: III тип\n"
               "K1 = 0,71  " +
                   Category(2) +
                   "\n"
                   "K2 = 1,5  Зона 1     м. Київ\n"
                   "K3 = 1  Страхувальник - фізична особа\n"
                   "K4 = 0,9  більше 10 років\n"
                   "K5 = 1  одна особа\n"
                   "K6 = 1  Відсутність\n"
                   "K7 = 1,0  строк 12 міс\n"
                   "Ліміт по майну: 25 500 грн.\n"
                   "Договорів одночасно: 1-4 (0%)\n"
                   "Пільга 50%: ні\n"
                   "Бонус-Малус: виплат 0, клас на кінець 2, на початок 3, коефіцієнт 1,00\n"
                   "Формула: 291,49 * 0,71 * 1,5 * 1 * 0,9 * 1 * 1 * 1 = 279,39\n"
                   "Платіж без знижок: 279,39 грн.\n"
                   "До сплати: 279,39 грн.\n";
        // Type II at 3 months: the lines on simultaneous contracts, the benefit and the
        // bonus-malus are absent from the expected quote. K3 for the same person is 1,1 here
        // against 1 under type III. The product 291,49 * 1,41 * 1,5 * 1,1 * 2 * 0,4 is 542,521,
        // shown as 542,52.
        QTest::newRow("type II")
            << QStringList{"click Tip2",   "click K1B",    "click K1E",    "pick K2_CB 1",
                           "pick K3_CB 1", "pick K4_CB 2", "pick K6_CB 1", "click SB3"}
            << "Страхомір: розрахунок платежу ОСЦПВ, 01.03.2026\n"
               "Тип договору: II тип\n"
               "K1 = 1,41  категорії: B E\n"
               "K2 = 1,5  Зона 2     міста з населенням більше 1 млн. чол. (Дніпропетровськ, Донецьк, Одеса, "
               "Харків)\n"
               "K3 = 1,1  Страхувальник - фізична особа\n"
               "K4 = 1  від 3 до 10 років\n"
               "K5 = 1  одна особа\n"
               "K6 = 2  Наявність\n"
               "K7 = 0,4  строк 3 міс\n"
               "Ліміт по майну: 25 500 грн.\n"
               "Формула: 291,49 * 1,41 * 1,5 * 1,1 * 1 * 1 * 2 * 0,4 = 542,52\n"
               "Платіж без знижок: 542,52 грн.\n"
               "До сплати: 542,52 грн.\n";
        // The benefit halves only the last line: 279,393 / 2 is 139,697, shown as 139,70, while
        // the payment without discounts stays at 279,39. The line on simultaneous contracts goes,
        // as that discount is not offered together with the benefit.
        QTest::newRow("the benefit") << PrivateCarInKyiv + QStringList{"click Pension"}
                                     << "Страхомір: розрахунок платежу ОСЦПВ, 01.03.2026\n"
                                        "Тип договору: III тип\n"
                                        "K1 = 0,71  " +
                                            Category(2) +
                                            "\n"
                                            "K2 = 1,5  Зона 1     м. Київ\n"
                                            "K3 = 1  Страхувальник - фізична особа\n"
                                            "K4 = 0,9  більше 10 років\n"
                                            "K5 = 1  одна особа\n"
                                            "K6 = 1  Відсутність\n"
                                            "K7 = 1,0  строк 12 міс\n"
                                            "Ліміт по майну: 25 500 грн.\n"
                                            "Пільга 50%: так\n"
                                            "Бонус-Малус: виплат 0, клас на кінець 2, на початок 3, коефіцієнт 1,00\n"
                                            "Формула: 291,49 * 0,71 * 1,5 * 1 * 0,9 * 1 * 1 * 1 = 279,39\n"
                                            "Платіж без знижок: 279,39 грн.\n"
                                            "До сплати: 139,70 грн.\n";
        // K2*K3*K4 is 1,5 * 1,1 * 1,2 = 1,98, above K1*3 = 0,81, so 0,81 takes the place of that
        // product in the amount due: 291,49 * 0,27 * 0,81 is 63,749, shown as 63,75. The formula
        // line still gives the unbounded 155,83.
        QTest::newRow("the bound") << QStringList{"pick K1_CB 0", "pick K2_CB 0", "pick K3_CB 0",
                                                  "pick K4_CB 0", "pick K5_CB 0", "pick K6_CB 0"}
                                   << "Страхомір: розрахунок платежу ОСЦПВ, 01.03.2026\n"
                                      "Тип договору: III тип\n"
                                      "K1 = 0,27  " +
                                          Category(0) +
                                          "\n"
                                          "K2 = 1,5  Зона 1     м. Київ\n"
                                          "K3 = 1,1  Страхувальник - юридична особа, приватний підприємець (ПП)\n"
                                          "K4 = 1,2  до 1року\n"
                                          "K5 = 1  одна особа\n"
                                          "K6 = 1  Відсутність\n"
                                          "K7 = 1,0  строк 12 міс\n"
                                          "Ліміт по майну: 25 500 грн.\n"
                                          "Договорів одночасно: 1-4 (0%)\n"
                                          "Пільга 50%: ні\n"
                                          "Бонус-Малус: виплат 0, клас на кінець 2, на початок 3, коефіцієнт 1,00\n"
                                          "Формула: 291,49 * 0,27 * 1,5 * 1,1 * 1,2 * 1 * 1 * 1 = 155,83\n"
                                          "Обмеження: K2*K3*K4 > K1*3= 0,81\n"
                                          "Платіж без знижок: 155,83 грн.\n"
                                          "До сплати: 63,75 грн.\n";
    }

    void ctrlShiftCCopiesTheQuote()
    {
        QFETCH(QStringList, entry);
        QFETCH(QString, quote);

        test::Calculator calc;
        steps::Run(calc, entry);
        // Taken after the entry steps and before the key, so that a difference can come only from
        // copying.
        const QStringList before = Shown(calc);
        Chord(calc, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Clipboard(), quote);
        QCOMPARE(Shown(calc), before);
        // No boxes were taken earlier in this test, so this covers the entry steps as well as the
        // copy.
        QVERIFY(calc.takeBoxes().empty());
    }

    // Ctrl+C copies the amount due where nothing is selected, and a selected
    // text where there is one, as it always did.
    void ctrlCCopiesTheAmountDueOrTheSelection()
    {
        test::Calculator calc;
        steps::Run(calc, PrivateCarInKyiv + QStringList{"click Pension"});
        const QStringList before = Shown(calc);

        // static_cast is not checked at run time, so the control named here has to be one whose
        // widget is a QLineEdit.
        QLineEdit *coefficient = static_cast<QLineEdit *>(tk::WidgetOf(calc.control("EK1")));
        coefficient->setFocus();
        coefficient->deselect();
        Chord(calc, Qt::ControlModifier);
        // The amount after the benefit, not the 279,39 that stands before it.
        QCOMPARE(Clipboard(), QString("139,70"));

        QLineEdit *zone = tk::EditOf(dynamic_cast<tk::DropDownList &>(calc.control("K2_CB")));
        zone->setFocus();
        // Six characters are exactly "Зона 1"; the item goes on with spaces and the city, so
        // copying the whole field would fail the comparison.
        zone->setSelection(0, 6);
        Chord(calc, Qt::ControlModifier);
        QCOMPARE(Clipboard(), QString("Зона 1"));

        QCOMPARE(Shown(calc), before);
    }

    // After a refused computation the window still shows the amounts of
    // earlier choices; neither key copies them as if the choices as they
    // stand gave them. The quote says why there is no payment, Ctrl+C leaves
    // no amount on the clipboard; once the choices give a payment again,
    // both copy it.
    void noAmountIsCopiedAfterARefusal_data()
    {
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QString>("field");  // a fixture: a field given a text that is not a number
        // Qt::Key_unknown stands for no key: the row then brings about the refusal through the
        // steps in "refused".
        QTest::addColumn<Qt::Key>("ctrlKey");
        QTest::addColumn<QStringList>("refused");
        QTest::addColumn<QString>("quote");
        QTest::addColumn<QStringList>("mended");
        QTest::addColumn<QString>("amount");

        // The legal entity is accepted under type III, and the switch to type II by Ctrl+2 turns
        // its K3 into -1, so no further steps are needed. After the mending pick K3 is 1,1, and
        // 291,49 * 1 * 1,5 * 1,1 * 0,9 is 432,863, shown as 432,86.
        QTest::newRow("Ctrl+2 with a legal entity: K3 is -1")
            << PrivateCarInKyiv + QStringList{"pick K3_CB 0"} << "" << Qt::Key_2 << QStringList{}
            << "Страхомір: розрахунок платежу ОСЦПВ, 01.03.2026\n"
               "Тип договору: II тип\n"
               "K1 = 1  категорії:\n"
               "K2 = 1,5  Зона 1     м. Київ\n"
               "K3 = -1  Страхувальник - юридична особа, приватний підприємець (ПП)\n"
               "K4 = 0,9  більше 10 років\n"
               "K5 = 1  одна особа\n"
               "K6 = 1  Відсутність\n"
               "K7 = 1  строк 12 міс\n"
               "Ліміт по майну: 25 500 грн.\n"
               "Бонус-Малус: виплат 0, клас на кінець 2, на початок 3, коефіцієнт 1,00\n"
               "Розрахунок неможливий: один з коефіцієнтів вибрано невірно (він дорівнює -1)\n"
            << QStringList{"pick K3_CB 1"} << "432,86";
        // The click is refused, yet the quote names the newly latched 5-9 discount and repeats the
        // field's text as it stands. The arrow step makes the coefficient a number again. The
        // amount is 279,39 less 5% twice, once for the contracts and once for the coefficient:
        // 265,42, then 252,15.
        QTest::newRow("a discount that a field not a number refuses")
            << PrivateCarInKyiv << "BMKoef" << Qt::Key_unknown << QStringList{"click ManyDogB1"}
            << "Страхомір: розрахунок платежу ОСЦПВ, 01.03.2026\n"
               "Тип договору: III тип\n"
               "K1 = 0,71  " +
                   Category(2) +
                   "\n"
                   "K2 = 1,5  Зона 1     м. Київ\n"
                   "K3 = 1  Страхувальник - фізична особа\n"
                   "K4 = 0,9  більше 10 років\n"
                   "K5 = 1  одна особа\n"
                   "K6 = 1  Відсутність\n"
                   "K7 = 1,0  строк 12 міс\n"
                   "Ліміт по майну: 25 500 грн.\n"
                   "Договорів одночасно: 5-9 (-5%)\n"
                   "Пільга 50%: ні\n"
                   "Бонус-Малус: виплат 0, клас на кінець 2, на початок 3, коефіцієнт q9\n"
                   "Розрахунок неможливий: значення коефіцієнта не є числом\n"
            << QStringList{"arrow KlassUD next"} << "252,15";
    }

    void noAmountIsCopiedAfterARefusal()
    {
        QFETCH(QStringList, chosen);
        QFETCH(QString, field);
        QFETCH(Qt::Key, ctrlKey);
        QFETCH(QStringList, refused);
        QFETCH(QString, quote);
        QFETCH(QStringList, mended);
        QFETCH(QString, amount);

        test::Calculator calc;
        steps::Run(calc, chosen);
        // The text goes in before the key and the refused steps, so that the computation they
        // start meets it. The cast throws if the named control is not a tk::Field.
        if (!field.isEmpty())
            dynamic_cast<tk::Field &>(calc.control(field.toStdString())).SetText("q9");
        if (ctrlKey != Qt::Key_unknown)
            Press(calc, ctrlKey, Qt::ControlModifier);
        steps::Run(calc, refused);
        // Proves that the refusal took place, and empties the queue for the check after the
        // mending.
        QVERIFY(!calc.takeBoxes().empty());
        // The focus in a field with nothing selected: Ctrl+C is the amount's.
        steps::Run(calc, "click EK4");
        const QStringList before = Shown(calc);

        Chord(calc, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Clipboard(), quote);
        Chord(calc, Qt::ControlModifier);
        // Empty, and not "before": Ctrl+C has to clear the clipboard rather than leave it alone,
        // or a paste would bring in an older text.
        QCOMPARE(Clipboard(), QString());
        // The window itself shows what it showed.
        QCOMPARE(Shown(calc), before);

        steps::Run(calc, mended);
        // A pick leaves the list's text selected, and Ctrl+C would copy that text instead of the
        // amount.
        steps::Run(calc, "click EK4");
        // Covers all that happened since the boxes were last taken: both copies as well as the
        // mending steps.
        QVERIFY(calc.takeBoxes().empty());
        Chord(calc, Qt::ControlModifier);
        QCOMPARE(Clipboard(), amount);
        Chord(calc, Qt::ControlModifier | Qt::ShiftModifier);
        // Only the closing line is compared, since the payment without discounts above it may be a
        // different sum.
        QVERIFY2(Clipboard().endsWith("До сплати: " + amount + " грн.\n"), qPrintable(Clipboard()));
    }

    // The tip on the amount says when Ctrl+C copies it, and it does just
    // that: a pick leaves the list's text selected, so Ctrl+C copies that
    // text until the selection goes.
    void theAmountsTipSaysWhenCtrlCCopiesIt()
    {
        test::Calculator calc;
        // The tip is compared whole, because the steps below act out what it promises about a
        // list's selected text.
        const QString tip = tk::WidgetOf(calc.control("SumaBigL"))->toolTip();
        QCOMPARE(tip, QString("Ctrl+C: скопіювати суму до сплати,\n"
                              "якщо там, де стоїть курсор, не виділено тексту.\n"
                              "Вибір у списку виділяє його текст: тоді Ctrl+C копіює цей текст.\n"
                              "Коли розрахунок неможливий, Ctrl+C нічого не копіює.\n"
                              "Ctrl+Shift+C: скопіювати весь розрахунок"));

        steps::Run(calc, PrivateCarInKyiv);
        Chord(calc, Qt::ControlModifier);
        // The text of the last pick, "pick K6_CB 0", and not the amount, although the computation
        // succeeded.
        QCOMPARE(Clipboard(), QString("Відсутність"));
        QLineEdit *history = tk::EditOf(dynamic_cast<tk::DropDownList &>(calc.control("K6_CB")));
        // Only the selection goes; the choice in the list stays, so the same key now yields the
        // amount for the same picks.
        history->deselect();
        Chord(calc, Qt::ControlModifier);
        QCOMPARE(Clipboard(), QString("279,39"));
    }
};

// Creates the QApplication that widgets and the clipboard need, then runs the slots. As the class
// with Q_OBJECT is defined in a .cpp, its generated .moc has to be included after it.
QTEST_MAIN(QuoteTest)
#include "quote_test.moc"
