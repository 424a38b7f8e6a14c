// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up and the window's life: the window as it opens on both sides of
// 2006, the category list, the panel's starting values after every reset,
// and the end of the program when the window closes.
#include <QAbstractItemView>
#include <QIcon>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "probes.h"
#include "support/calculator.h"
#include "support/steps.h"
#include "tariff/list_items.h"
#include "toolkit/application.h"
#include "toolkit/qt/qt_bridge.h"
#include "window/program.h"

using steps::Q;

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void opensTheBonusMalusSystemByTheYear_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<bool>("open");
        QTest::newRow("31 December 2005: closed") << 2005 << false;
        QTest::newRow("1 January 2006: open") << 2006 << true;
        QTest::newRow("2026: open") << 2026 << true;
    }

    void opensTheBonusMalusSystemByTheYear()
    {
        QFETCH(int, year);
        QFETCH(bool, open);
        test::Calculator calc({year, year == 2005 ? 12 : 1, year == 2005 ? 31 : 1});
        TForm1 &f = calc.form();
        QCOMPARE(f.BMEnabB->Visible(), open);
        QCOMPARE(f.BMEnabB->Enabled(), open);
        QCOMPARE(f.BMEnabB->Down(), open);
        QCOMPARE(f.BMOFF->Visible(), !open);
        QCOMPARE(f.K6_CB->Enabled(), open);
        for (tk::Control *c : {static_cast<tk::Control *>(f.KL1), static_cast<tk::Control *>(f.VuplatuUD),
                               static_cast<tk::Control *>(f.KlassUD), static_cast<tk::Control *>(f.BMKoef)})
            QCOMPARE(c->Visible(), open);
        // Shown or hidden, the panel holds its defaults.
        QCOMPARE(f.VuplatuE->Text(), std::string("0"));
        QCOMPARE(f.KlassE->Text(), std::string("2"));
        QCOMPARE(f.KlassNewE->Text(), std::string("3"));
        QCOMPARE(f.BMKoef->Text(), std::string("1,00"));
        QCOMPARE(f.BMEnabB->Caption(), std::string("Бонус\nМалус"));
    }

    void titlesTheWindowAndTheApplication()
    {
        test::Calculator calc;
        QCOMPARE(Q(calc.form().Caption()), QString("Страхомір v.3.2"));
        QCOMPARE(Q(tk::Application->Title()), QString("Страхомір"));
        QCOMPARE(calc.form().ClientWidth(), 680);
        QCOMPARE(calc.form().ClientHeight(), 554);
    }

    void theCategoryListHoldsTheTwelveCategories_data()
    {
        QTest::addColumn<int>("year");
        QTest::newRow("system open") << 2026;
        QTest::newRow("system closed") << 2005;
    }

    void theCategoryListHoldsTheTwelveCategories()
    {
        QFETCH(int, year);
        test::Calculator calc({year, 3, 1});
        TForm1 &f = calc.form();
        QStringList twelve;
        for (const std::string &category : test::VehicleCategories())
            twelve << Q(category);
        QStringList items;
        for (int i = 0; i < f.K1_CB->Items().Count(); ++i)
            items << Q(f.K1_CB->Items()[i]);
        QCOMPARE(items, twelve);
        // Nothing is chosen, and so nothing was looked up.
        QCOMPARE(Q(f.K1_CB->Text()), QString());
        // Dropped down, the list highlights no item.
        QWidget *list = tk::WidgetOf(*f.K1_CB);
        QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, QPoint(list->width() - 4, list->height() / 2));
        QAbstractItemView *popup = tk::PopupListOf(*f.K1_CB);
        QVERIFY(popup);
        QVERIFY(!popup->currentIndex().isValid());
        QTest::keyClick(popup, Qt::Key_Escape);
        QVERIFY(!tk::PopupListOf(*f.K1_CB));
        QCOMPARE(Q(f.EK1->Text()), QString("0,0"));
        QVERIFY(f.K1_CB->Visible());
    }

    // The tests' copy of the lists is what the window holds, so that a test
    // that picks or pastes an item of the copy reaches an item of the window.
    void everyListHoldsTheItemsOfTheCopy_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("expected");
        for (const auto &[name, items] : test::Lists()) {
            QStringList expected;
            for (const std::string &item : items)
                expected << Q(item);
            QTest::newRow(name.c_str()) << Q(name) << expected;
        }
    }

    void everyListHoldsTheItemsOfTheCopy()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, expected);
        test::Calculator calc;
        auto *box = dynamic_cast<tk::DropDownList *>(&calc.control(list.toStdString()));
        QVERIFY(box);
        QStringList items;
        for (int i = 0; i < box->Items().Count(); ++i)
            items << Q(box->Items()[i]);
        QCOMPARE(items, expected);
    }

    // Each reset is preceded by a past class and claims chosen away from the
    // defaults (when the panel can be reached), so that a missed reset shows.
    void everyResetPutsThePanelBack_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<char>("decimal");
        QTest::addColumn<bool>("chooseFirst");
        QTest::addColumn<QStringList>("reset");
        QTest::addColumn<bool>("shown");
        const QString open = "2026-03-01", closed = "2005-12-31";
        QTest::newRow("start, system open") << open << ',' << false << QStringList{} << true;
        QTest::newRow("start, system open, full stop") << open << '.' << false << QStringList{} << true;
        QTest::newRow("start, system closed") << closed << ',' << false << QStringList{} << false;
        QTest::newRow("start, system closed, full stop") << closed << '.' << false << QStringList{} << false;
        QTest::newRow("12 months again") << open << ',' << true << QStringList{"click SB12"} << true;
        QTest::newRow("12 months again, full stop") << open << '.' << true << QStringList{"click SB12"} << true;
        QTest::newRow("9 months") << open << ',' << true << QStringList{"click SB9"} << true;
        QTest::newRow("15 days") << open << ',' << true << QStringList{"click SB0"} << false;
        QTest::newRow("6 months") << open << '.' << true << QStringList{"click SB6"} << false;
        QTest::newRow("6 then 7 months") << open << ',' << true << QStringList{"click SB6", "click SB7"} << true;
        QTest::newRow("switch off") << open << ',' << true << QStringList{"click BMEnabB"} << false;
        QTest::newRow("switch off and on")
            << open << '.' << true << QStringList{"click BMEnabB", "click BMEnabB"} << true;
    }

    void everyResetPutsThePanelBack()
    {
        QFETCH(QString, start);
        QFETCH(char, decimal);
        QFETCH(bool, chooseFirst);
        QFETCH(QStringList, reset);
        QFETCH(bool, shown);
        const QStringList ymd = start.split('-');
        test::Calculator calc({ymd[0].toInt(), ymd[1].toInt(), ymd[2].toInt()}, decimal);
        TForm1 &f = calc.form();
        const QStringList choose{"arrow KlassUD next", "arrow KlassUD next", "arrow KlassUD next",
                                 "arrow VuplatuUD next"};
        if (chooseFirst) {
            steps::Run(calc, choose);
            QCOMPARE(Q(f.KlassE->Text()), QString("5"));
        }
        steps::Run(calc, reset);
        QCOMPARE(Q(probe::PanelNotAtDefaults(f, decimal)), QString());
        QCOMPARE(Q(probe::PanelNotAll(f, shown)), QString());
        if (!shown)
            return;

        // The spinner stands at 2: one step either way from there.
        const QString sep(decimal);
        steps::Run(calc, "arrow KlassUD next");
        QCOMPARE(Q(f.KlassE->Text()), QString("3"));
        QCOMPARE(f.KlassUD->Position(), 3);
        QCOMPARE(Q(f.KlassNewE->Text()), QString("4"));
        QCOMPARE(Q(f.BMKoef->Text()), "0" + sep + "95");

        if (reset.isEmpty())
            return;  // a start cannot be repeated
        if (chooseFirst)
            steps::Run(calc, choose);
        steps::Run(calc, reset);
        QCOMPARE(Q(probe::PanelNotAtDefaults(f, decimal)), QString());
        steps::Run(calc, "arrow KlassUD prev");
        QCOMPARE(Q(f.KlassE->Text()), QString("1"));
        QCOMPARE(f.KlassUD->Position(), 1);
        QCOMPARE(Q(f.KlassNewE->Text()), QString("2"));
        QCOMPARE(Q(f.BMKoef->Text()), "1" + sep + "4");
    }

    // The window has the program's icon for its title bar and task bar, at
    // the sizes desktops ask for, without an image plugin to read an SVG.
    void theWindowCarriesTheProgramsIcon()
    {
        test::Calculator calc;
        const QIcon icon = tk::WidgetOf(calc.form())->windowIcon();
        QVERIFY(!icon.isNull());
        const QList<QSize> sizes = icon.availableSizes();
        for (const int side : {16, 24, 32, 48, 64, 128, 256})
            QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QString("no %1 px image").arg(side)));
    }

    // The first drop-down of each list shows as many rows as later ones: all
    // twelve categories, all the items of the shorter lists, no scroll bar.
    void everyListShowsItsRowsTheFirstTimeItOpens_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("rows");
        QTest::newRow("categories") << "K1_CB" << 12;
        QTest::newRow("zones") << "K2_CB" << 5;
        QTest::newRow("kinds of insured") << "K3_CB" << 2;
        QTest::newRow("experience") << "K4_CB" << 4;
        QTest::newRow("persons") << "K5_CB" << 3;
        QTest::newRow("fraud history") << "K6_CB" << 2;
    }

    void everyListShowsItsRowsTheFirstTimeItOpens()
    {
        QFETCH(QString, list);
        QFETCH(int, rows);

        test::Calculator calc;
        QWidget *widget = tk::WidgetOf(calc.control(list.toStdString()));
        // A click on the arrow, at the right end, drops the list down.
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(widget->width() - 4, widget->height() / 2));
        QAbstractItemView *view = tk::PopupListOf(dynamic_cast<tk::DropDownList &>(calc.control(list.toStdString())));
        QVERIFY(view != nullptr);
        const int rowHeight = view->sizeHintForRow(0);
        QVERIFY(rowHeight > 0);
        QCOMPARE(view->viewport()->height() / rowHeight, rows);
        QVERIFY(!view->verticalScrollBar()->isVisible());
        QTest::keyClick(view, Qt::Key_Escape);
    }

    // The whole program runs its event loop; closing its window must end it
    // at once, with exit code 0 and no box asking anything.
    void closingTheWindowEndsTheProgram()
    {
        std::vector<tk::BoxRequest> boxes;
        tk::SetToday(tk::CalendarDate{2026, 3, 1});
        tk::SetBoxHook([&boxes](const tk::BoxRequest &box) { boxes.push_back(box); });

        bool closed = false, stuck = false;
        QTimer::singleShot(0, [&closed] {
            QVERIFY(Form1 != nullptr);
            Form1->Close();
            closed = true;
        });
        // Should the loop go on after the close, this ends the run and tells.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&stuck] {
            stuck = true;
            if (Form1)
                tk::Application->Reset();
            QCoreApplication::exit(1);
        });
        guard.start(10000);

        const int exitCode = RunStrahomir();
        guard.stop();
        tk::SetBoxHook(nullptr);
        tk::SetToday(std::nullopt);

        QVERIFY(closed);
        QVERIFY2(!stuck, "the program went on after its window was closed");
        QCOMPARE(exitCode, 0);
        QVERIFY(Form1 == nullptr);
        QCOMPARE(boxes.size(), std::size_t(0));
    }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
