// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A text pasted from the clipboard is the list's text exactly: a byte order
// mark (U+FEFF) or another invisible character in front of an item's text
// makes it a text that matches no item, so the coefficient falls back to the
// value of no choice. The paste here goes through the clipboard with a QString,
// as a person's paste does, not through the script driver's UTF-8 texts.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include "driver/actions.h"
#include "support/calculator.h"
#include "toolkit/qt/qt_bridge.h"

class ClipboardMarkTest : public QObject {
    Q_OBJECT

private slots:
    void aMarkInFrontIsPartOfTheText_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("k5");
        QTest::newRow("the item's text alone is the item") << QString() << "1";
        QTest::newRow("a zero-width space in front matches no item") << QString(QChar(0x200B)) << "0";
        QTest::newRow("a byte order mark in front matches no item") << QString(QChar(0xFEFF)) << "0";
    }

    void aMarkInFrontIsPartOfTheText()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, k5);
        test::Calculator calc;
        TForm1 &f = calc.form();
        const QString pasted = prefix + QStringLiteral("одна особа");

        QLineEdit *edit = tk::EditOf(*f.K5_CB);
        edit->setFocus(Qt::OtherFocusReason);
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        driver::Settle();

        QCOMPARE(edit->text(), pasted);
        QCOMPARE(QString::fromStdString(f.EK5->Text()), k5);
    }
};

QTEST_MAIN(ClipboardMarkTest)
#include "clipboard_mark_test.moc"
