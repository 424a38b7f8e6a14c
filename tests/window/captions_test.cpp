// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Every label of the window shows its whole caption inside the window and
// clear of the other labels, measured by Qt's own font metrics in the font it
// is drawn with: at the window's start, after a priced quote and with the
// bound warning and the old price on two lines. Run under the scale factors
// 1, 1.25, 1.5 and 2.
#include <QFontMetricsF>
#include <QTest>
#include <QWidget>

#include <cmath>

#include "support/calculator.h"
#include "toolkit/label.h"
#include "toolkit/qt/qt_bridge.h"

namespace {

struct Caption {
    const tk::Label *label;
    QRectF box;
    QRectF letters;
};

// Where a label stands in the window's client area, and where its caption's
// letters do: blanks at the end its text is aligned away from take no room.
Caption Measured(const tk::Label &label)
{
    const QWidget *widget = tk::WidgetOf(label);
    QString text = QString::fromStdString(label.Caption());
    if (label.Alignment() == tk::Align::Left)
        while (text.endsWith(u' '))
            text.chop(1);
    else if (label.Alignment() == tk::Align::Right)
        while (text.startsWith(u' '))
            text.remove(0, 1);
    const QSizeF size = QFontMetricsF(widget->font(), widget).size(0, text);
    const QRectF box = widget->geometry();
    const qreal left = label.Alignment() == tk::Align::Left    ? box.left()
                       : label.Alignment() == tk::Align::Right ? box.right() - size.width()
                                                               : box.left() + (box.width() - size.width()) / 2;
    return {&label, box, QRectF(left, box.top(), size.width(), size.height())};
}

}  // namespace

class CaptionsTest : public QObject {
    Q_OBJECT

private slots:
    void captionsFitTheirBoxes_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("at start") << QStringList{};
        QTest::newRow("a priced quote") << QStringList{
            "pick K1_CB 3", "pick K2_CB 0", "arrow UpDownK2 next", "arrow UpDownK2 next", "pick K3_CB 1",
            "pick K4_CB 2", "pick K5_CB 0", "pick K6_CB 0",        "arrow KlassUD next",  "arrow KlassUD next"};
        QTest::newRow("the bound warning")
            << QStringList{"pick K1_CB 0", "pick K2_CB 0", "pick K3_CB 0", "pick K4_CB 0", "pick K5_CB 0"};
    }

    void captionsFitTheirBoxes()
    {
        QFETCH(QStringList, steps);
        test::Calculator calc;
        for (const QString &step : steps)
            calc.act(step.toStdString());
        QVERIFY(calc.takeBoxes().empty());

        const QRectF client(QPointF(0, 0), tk::WidgetOf(calc.form())->size());
        std::vector<Caption> captions;
        for (const auto &control : calc.form().Controls())
            if (const auto *label = dynamic_cast<const tk::Label *>(control.get()); label && label->Visible())
                captions.push_back(Measured(*label));
        QStringList cut;
        for (const Caption &c : captions) {
            const QString name = QString::fromStdString(c.label->Name());
            // A hundredth of a pixel is the metrics' rounding, not a letter.
            const QRectF letters = c.letters.adjusted(0.01, 0.01, -0.01, -0.01);
            if (!c.box.contains(letters))
                cut << QString("%1: letters of %2 x %3 in a box of %4 x %5")
                           .arg(name)
                           .arg(c.letters.width())
                           .arg(c.letters.height())
                           .arg(c.box.width())
                           .arg(c.box.height());
            else if (!client.contains(c.box))
                cut << QString("%1: its box reaches past the window").arg(name);
            for (const Caption &other : captions)
                if (other.label != c.label && other.box.intersects(letters))
                    cut << QString("%1: its letters lie under %2")
                               .arg(name, QString::fromStdString(other.label->Name()));
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u"; ")));
    }
};

QTEST_MAIN(CaptionsTest)
#include "captions_test.moc"
