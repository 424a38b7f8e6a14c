// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Labels: a label that is not fixed sizes itself to its text, a right-aligned
// one keeping its right edge; a fixed one keeps its box but is shown as wide as
// its text needs; and a control's own shown state.
#include <QFontMetrics>
#include <QTest>

#include <algorithm>

#include "small_window.h"
#include "toolkit/buttons.h"
#include "toolkit/label.h"

Q_DECLARE_METATYPE(tk::Align)

class LabelTest : public QObject {
    Q_OBJECT

private slots:
    void sizesItselfToItsText_data()
    {
        QTest::addColumn<tk::Align>("align");
        QTest::addColumn<bool>("fixed");
        QTest::newRow("left-aligned: keeps its left edge") << tk::Align::Left << false;
        QTest::newRow("centred: keeps its left edge") << tk::Align::Centre << false;
        QTest::newRow("right-aligned: keeps its right edge") << tk::Align::Right << false;
        QTest::newRow("fixed: keeps its box, shown grown to the right") << tk::Align::Left << true;
        QTest::newRow("fixed and right-aligned: shown grown to the left") << tk::Align::Right << true;
    }

    void sizesItselfToItsText()
    {
        QFETCH(tk::Align, align);
        QFETCH(bool, fixed);

        test::SmallWindow w;
        tk::Design d;
        d.text = "0,00";
        d.align = align;
        d.fixed = fixed;
        const tk::Bounds box{100, 20, 60, 17};
        auto *label = w.add<tk::Label>("L", box, d);
        const QFontMetrics metrics(tk::WidgetOf(*label)->font());

        for (const std::string caption : {"1234567,89 грн. — a long one", "1", ""}) {
            label->SetCaption(caption);
            const int left = label->Left(), right = label->Left() + label->Width();
            const int advance = metrics.horizontalAdvance(QString::fromStdString(caption));
            if (fixed) {
                QCOMPARE(left, box.left);
                QCOMPARE(label->Width(), box.width);
                QCOMPARE(label->Height(), box.height);
                // On screen a text wider than the box gets the room it needs,
                // from the edge it is aligned to, inside the window.
                const QRect shown = tk::WidgetOf(*label)->geometry();
                QVERIFY2(shown.width() >= std::max(box.width, advance),
                         qPrintable(QString("shown %1 wide for a text %2 wide").arg(shown.width()).arg(advance)));
                if (align == tk::Align::Right)
                    QCOMPARE(shown.left() + shown.width(), std::max(box.left + box.width, advance));
                else
                    QCOMPARE(shown.left(), box.left);
                continue;
            }
            if (align == tk::Align::Right)
                QCOMPARE(right, box.left + box.width);
            else
                QCOMPARE(left, box.left);
            QVERIFY2(label->Width() >= advance && label->Width() <= advance + 2,
                     qPrintable(QString("width %1 for a text %2 wide").arg(label->Width()).arg(advance)));
            QCOMPARE(label->Top(), box.top);
        }
    }

    void visibleIsTheControlsOwnState()
    {
        test::SmallWindow w;
        auto *shown = w.add<tk::Label>("Shown", {10, 10, 40, 13});
        tk::Design hidden;
        hidden.visible = false;
        auto *hiddenLabel = w.add<tk::Label>("Hidden", {10, 30, 40, 13}, hidden);
        auto *button = w.add<tk::FlatButton>("Button", {10, 50, 33, 22});

        // The window is not on screen yet: no widget is, yet the flags hold.
        QVERIFY(!tk::WidgetOf(*shown)->isVisible());
        QVERIFY(shown->Visible());
        QVERIFY(!hiddenLabel->Visible());
        QVERIFY(button->Visible());
        button->Hide();
        QVERIFY(!button->Visible());
        hiddenLabel->Show();
        QVERIFY(hiddenLabel->Visible());
        QVERIFY(!tk::WidgetOf(*hiddenLabel)->isVisible());

        QVERIFY(w.show());
        QVERIFY(shown->Visible() && tk::WidgetOf(*shown)->isVisible());
        QVERIFY(hiddenLabel->Visible() && tk::WidgetOf(*hiddenLabel)->isVisible());
        QVERIFY(!button->Visible() && !tk::WidgetOf(*button)->isVisible());
        tk::WidgetOf(w.window())->hide();
        QVERIFY(shown->Visible());
        QVERIFY(!button->Visible());
    }
};

QTEST_MAIN(LabelTest)
#include "label_test.moc"
