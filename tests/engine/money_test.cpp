// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The money routines: half-up rounding to a fraction, and the text of an amount.
#include <cstdio>

#include <QTest>

#include "toolkit/number_text.h"
#include "window/Tarvik_u1.h"

class MoneyTest : public QObject {
    Q_OBJECT

private slots:
    void roundsHalfUp_data()
    {
        QTest::addColumn<int>("units");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("rounded");

        QTest::newRow("12,5 kopecks, exactly a half: up") << 100 << 0.125 << 0.13;
        QTest::newRow("1,125: a half, up where half-even would go down") << 100 << 1.125 << 1.13;
        QTest::newRow("1234,625: a half, up") << 100 << 1234.625 << 1234.63;
        QTest::newRow("10,375: a half, up") << 100 << 10.375 << 10.38;
        QTest::newRow("145,745 stored above the half: up") << 100 << 145.745 << 145.75;
        QTest::newRow("2,675 stored below the half: its hundredfold becomes the half, up") << 100 << 2.675
                                                                                           << 2.68;
        // Stored further below: the hundredfold stays below the half, but its
        // tenfold, made a double, is the half's first digit 5.
        QTest::newRow("0,145 stored below the half: the tenfold decides, up") << 100 << 0.145 << 0.15;
        QTest::newRow("1,035 stored below the half: the tenfold decides, up") << 100 << 1.035 << 1.04;
        QTest::newRow("1,005 stays below the half: down") << 100 << 1.005 << 1.0;
        QTest::newRow("0,124: down") << 100 << 0.124 << 0.12;
        QTest::newRow("0,1249: only the first digit after the kopecks counts") << 100 << 0.1249 << 0.12;
        QTest::newRow("0,126: up") << 100 << 0.126 << 0.13;
        QTest::newRow("an amount in kopecks stays") << 100 << 279.39 << 279.39;
        QTest::newRow("a whole amount stays") << 100 << 12.0 << 12.0;
        QTest::newRow("zero") << 100 << 0.0 << 0.0;
        QTest::newRow("thousandths: 0,705 stays") << 1000 << 0.705 << 0.705;
        QTest::newRow("thousandths: 0,0005 up") << 1000 << 0.0005 << 0.001;
        QTest::newRow("thousandths: 1,2345 stored below the half, up") << 1000 << 1.2345 << 1.235;
        QTest::newRow("thousandths: 1,79 stays") << 1000 << 1.79 << 1.79;
        QTest::newRow("negative half kopeck: towards plus infinity") << 100 << -0.125 << -0.12;
        QTest::newRow("negative half of a unit: 0") << 100 << -0.005 << 0.0;
        QTest::newRow("whole units: -1,5 gives -1") << 1 << -1.5 << -1.0;
        QTest::newRow("whole units: -2,4 gives -2") << 1 << -2.4 << -2.0;
        QTest::newRow("whole units: -2,6 gives -3") << 1 << -2.6 << -3.0;
        QTest::newRow("negative past the half: down") << 100 << -0.126 << -0.13;
    }

    void roundsHalfUp()
    {
        QFETCH(int, units);
        QFETCH(double, x);
        QFETCH(double, rounded);
        const double got = TForm1::Round(units, x);
        char message[96];
        std::snprintf(message, sizeof message, "Round(%d, %.17g) gave %.17g, not %.17g", units, x, got, rounded);
        // The very double is compared: a kopeck must not be off by its last bit.
        QVERIFY2(got == rounded, message);
    }

    void writesAnAmount_data()
    {
        QTest::addColumn<char>("separator");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");

        QTest::newRow("whole: two zeros added") << ',' << 12.0 << "12,00";
        QTest::newRow("one decimal: a zero added") << ',' << 12.5 << "12,50";
        QTest::newRow("two decimals: as is") << ',' << 0.07 << "0,07";
        QTest::newRow("thousands are not grouped") << ',' << 1234.5 << "1234,50";
        QTest::newRow("millions are not grouped") << ',' << 1234567.89 << "1234567,89";
        QTest::newRow("zero") << ',' << 0.0 << "0,00";
        QTest::newRow("an amount of the window") << ',' << 279.39 << "279,39";
        QTest::newRow("full stop: whole") << '.' << 12.0 << "12.00";
        QTest::newRow("full stop: one decimal") << '.' << 12.5 << "12.50";
        QTest::newRow("full stop: two decimals") << '.' << 0.07 << "0.07";
        QTest::newRow("full stop: thousands are not grouped") << '.' << 1234.5 << "1234.50";
        QTest::newRow("full stop: a round million") << '.' << 1000000.0 << "1000000.00";
    }

    void writesAnAmount()
    {
        QFETCH(char, separator);
        QFETCH(double, amount);
        QFETCH(QString, text);
        tk::SetDecimalSeparator(separator);
        QCOMPARE(QString::fromStdString(TForm1::DoubleToStr(amount)), text);
    }
};

QTEST_APPLESS_MAIN(MoneyTest)
#include "money_test.moc"
