// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The texts that the platform draws for the window (a field's context menu)
// are Ukrainian, like every text of the window itself.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "support/calculator.h"
#include "toolkit/qt/qt_bridge.h"

class LanguageTest : public QObject {
    Q_OBJECT

private slots:
    void aListsContextMenuSpeaksUkrainian()
    {
        test::Calculator calc;
        QLineEdit *edit = tk::EditOf(dynamic_cast<tk::DropDownList &>(calc.control("K2_CB")));
        edit->setFocus();
        QStringList texts;
        QTimer::singleShot(0, [&texts] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                for (const QAction *action : menu->actions())
                    if (!action->isSeparator())
                        texts << action->text().remove(u'&').section(u'\t', 0, 0);
                menu->close();
            }
        });
        // A right click on the field, sent to the window as the mouse does.
        const QPoint at = edit->mapTo(edit->window(), edit->rect().center());
        QTest::mouseClick(edit->window()->windowHandle(), Qt::RightButton, Qt::NoModifier, at);

        QVERIFY2(!texts.isEmpty(), "no context menu opened");
        static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
        for (const QString &text : texts)
            QVERIFY2(text.contains(cyrillic), qPrintable("an item not in Ukrainian: " + text));
    }
};

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
