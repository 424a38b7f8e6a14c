// Start-up: the window as it opens, on both sides of 2006.
#include <QTest>

#include "support/calculator.h"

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
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
