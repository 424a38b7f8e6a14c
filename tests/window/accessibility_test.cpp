// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Every control tells a screen reader what it is: its caption, or the text of
// the label beside it.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QTest>
#include <QWidget>

#include "support/calculator.h"
#include "toolkit/qt/qt_bridge.h"

namespace {

// A widget without an accessible interface gives an empty name, so it fails the checks just as an
// unnamed one does.
QString NameOf(QWidget *widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void everyControlHasAName()
    {
        test::Calculator calc;
        // Going through the form's own list means that a control added later is checked without
        // being entered here.
        for (const auto &control : calc.form().Controls()) {
            // A bevel is a drawn line and nothing a reader needs to hear.
            if (dynamic_cast<tk::Bevel *>(control.get()))
                continue;
            QWidget *widget = tk::WidgetOf(*control);
            QVERIFY2(!NameOf(widget).isEmpty(), control->Name().c_str());
            // A widget with a focus proxy hands the focus to another widget, and a reader
            // announces that one, so it needs a name as well.
            if (QWidget *focused = widget->focusProxy())
                QVERIFY2(!NameOf(focused).isEmpty(), (control->Name() + ", the part with the focus").c_str());
        }
    }

    void fieldsListsAndSpinnersAreNamedByTheirLabels_data()
    {
        // The columns must exist before the rows are added, and their names and types must match
        // the QFETCH lines of the test. Spinners have names of their own, so that "K2: крок 0,01"
        // is told apart from the field "K2".
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("the category list") << "K1_CB"
                                           << "Тип транспортного засобу";
        QTest::newRow("the zone list") << "K2_CB"
                                       << "Територія переважного використання";
        QTest::newRow("a coefficient field") << "EK2"
                                             << "K2";
        QTest::newRow("a step spinner, apart from its field") << "UpDownK2"
                                                              << "K2: крок 0,01";
        QTest::newRow("the claims field") << "VuplatuE"
                                          << "Кількість виплат:";
        QTest::newRow("the past class field") << "KlassE"
                                              << "Клас на кінець страхув.:";
        QTest::newRow("the past class spinner, apart from its field") << "KlassUD"
                                                                      << "Клас на кінець страхування: стрілки";
        QTest::newRow("the bonus-malus coefficient") << "BMKoef"
                                                     << "Коефіцієнт Бонус-Малус";
    }

    // Runs once for each row, on a fresh calculator. The names must match exactly, where the test
    // above accepts any that is not empty.
    void fieldsListsAndSpinnersAreNamedByTheirLabels()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        test::Calculator calc;
        QCOMPARE(NameOf(tk::WidgetOf(calc.control(control.toStdString()))), name);
    }
};

// Supplies main() with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
