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
#include "tariff/tariff_cells.h"
#include "toolkit/qt/qt_bridge.h"

namespace {

// A key pressed on the window, as the keyboard delivers it.
void Chord(test::Calculator &calc, Qt::KeyboardModifiers mods)
{
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(tk::WidgetOf(calc.form())->windowHandle(), Qt::Key_C, mods);
}

QString Clipboard()
{
    return QApplication::clipboard()->text();
}

// Every text and state a dump would show, to see that nothing changed.
QStringList Shown(test::Calculator &calc)
{
    QStringList all;
    for (const auto &control : calc.form().Controls()) {
        QString entry = QString::fromStdString(control->Name()) + (control->Visible() ? "+" : "-");
        if (!dynamic_cast<const tk::Bevel *>(control.get()) && !dynamic_cast<const tk::Spinner *>(control.get()))
            entry += "=" + QString::fromStdString(calc.text(control->Name()));
        all << entry;
    }
    return all;
}

// The text of vehicle category I, as the tests' copy of the tariff has it.
QString Category(int i)
{
    return QString::fromStdString(test::VehicleCategories()[i]);
}

const QStringList PrivateCarInKyiv{"pick K1_CB 2", "pick K2_CB 0", "pick K3_CB 1",
                                   "pick K4_CB 3", "pick K5_CB 0", "pick K6_CB 0"};

}  // namespace

class QuoteTest : public QObject {
    Q_OBJECT

private slots:
    void ctrlShiftCCopiesTheQuote_data()
    {
        QTest::addColumn<QStringList>("entry");
        QTest::addColumn<QString>("quote");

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
        const QStringList before = Shown(calc);
        Chord(calc, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Clipboard(), quote);
        QCOMPARE(Shown(calc), before);
        QVERIFY(calc.takeBoxes().empty());
    }

    // Ctrl+C copies the amount due where nothing is selected, and a selected
    // text where there is one, as it always did.
    void ctrlCCopiesTheAmountDueOrTheSelection()
    {
        test::Calculator calc;
        steps::Run(calc, PrivateCarInKyiv + QStringList{"click Pension"});
        const QStringList before = Shown(calc);

        QLineEdit *coefficient = static_cast<QLineEdit *>(tk::WidgetOf(calc.control("EK1")));
        coefficient->setFocus();
        coefficient->deselect();
        Chord(calc, Qt::ControlModifier);
        QCOMPARE(Clipboard(), QString("139,70"));

        QLineEdit *zone = tk::EditOf(dynamic_cast<tk::DropDownList &>(calc.control("K2_CB")));
        zone->setFocus();
        zone->setSelection(0, 6);
        Chord(calc, Qt::ControlModifier);
        QCOMPARE(Clipboard(), QString("Зона 1"));

        QCOMPARE(Shown(calc), before);
    }

    void theAmountDueTellsBothShortcuts()
    {
        test::Calculator calc;
        const QString tip = tk::WidgetOf(calc.control("SumaBigL"))->toolTip();
        QVERIFY2(tip.contains("Ctrl+C") && tip.contains("Ctrl+Shift+C"), qPrintable(tip));
    }
};

QTEST_MAIN(QuoteTest)
#include "quote_test.moc"
