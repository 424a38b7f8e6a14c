// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The tariff as filled at start-up: the cells that the window's rules lean
// on, and the one choice the tariff does not offer.
#include <QRegularExpression>
#include <QTest>

#include <cstdio>

#include "tariff/tariff_cells.h"
#include "tariff/tariff_tables.h"

namespace {

// QCOMPARE would compare doubles loosely; the tables must hold the very
// double nearest to each decimal value.
bool Exactly(double actual, double expected, QString &failure)
{
    if (actual == expected)
        return true;
    char buf[80];
    std::snprintf(buf, sizeof buf, "holds %.17g, want %.17g", actual, expected);
    failure = QString::fromLatin1(buf);
    return false;
}

#define COMPARE_EXACTLY(actual, expected)                                                                    \
    do {                                                                                                     \
        QString failure;                                                                                     \
        QVERIFY2(Exactly((actual), (expected), failure), qPrintable(QStringLiteral(#actual " ") + failure)); \
    } while (false)

enum { TypeI, TypeII, TypeIII };
enum { Min, Max };

}  // namespace

class TariffTablesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { FillTariffTables(); }

    void onlyTypeIIsLegalEntityK3IsMinusOne()
    {
        QStringList minusOne, notPositive;
        for (const test::TariffCell &cell : test::TariffCells()) {
            if (cell.value == -1)
                minusOne << QString::fromStdString(cell.name);
            else if (!(cell.value > 0))
                notPositive << QString::fromStdString(cell.name);
        }
        QCOMPARE(minusOne, (QStringList{"TabK3[1][0][0]", "TabK3[1][1][0]"}));
        QCOMPARE(notPositive, QStringList{});
    }

    void basePayment() { COMPARE_EXACTLY(Base, 291.49); }

    void k5_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("persons");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        for (int persons = 0; persons < 3; ++persons) {
            QTest::addRow("type I, persons %d: 1, no range", persons) << int(TypeI) << persons << 1.0 << 1.0;
            QTest::addRow("type II, persons %d: 1, no range", persons) << int(TypeII) << persons << 1.0 << 1.0;
        }
        QTest::newRow("type III, one person: 1, no range") << int(TypeIII) << 0 << 1.0 << 1.0;
        QTest::newRow("type III, 3-5 persons: 1.2 to 1.4") << int(TypeIII) << 2 << 1.2 << 1.4;
    }

    // Types I and II read one row for both ends; type III reads rows 2 and 3.
    void k5()
    {
        QFETCH(int, type);
        QFETCH(int, persons);
        QFETCH(double, min);
        QFETCH(double, max);
        const int minRow = type == TypeIII ? 2 : type;
        const int maxRow = type == TypeIII ? 3 : type;
        COMPARE_EXACTLY(TabK5[minRow][persons], min);
        COMPARE_EXACTLY(TabK5[maxRow][persons], max);
    }

    void k2_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("zone");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        for (int zone = 0; zone < 5; ++zone)
            QTest::addRow("type II, zone %d: 1.5 to 1.8", zone + 1) << int(TypeII) << zone << 1.5 << 1.8;
        QTest::newRow("type I, zone 1: 1.5 to 1.8") << int(TypeI) << 0 << 1.5 << 1.8;
        QTest::newRow("type I, zone 5: 0.5 to 0.8") << int(TypeI) << 4 << 0.5 << 0.8;
        QTest::newRow("type III, zone 5: 0.5 to 0.8") << int(TypeIII) << 4 << 0.5 << 0.8;
    }

    void k2()
    {
        QFETCH(int, type);
        QFETCH(int, zone);
        QFETCH(double, min);
        QFETCH(double, max);
        COMPARE_EXACTLY(TabK2[type][Min][zone], min);
        COMPARE_EXACTLY(TabK2[type][Max][zone], max);
    }

    // The limit tables have no contract-type index: one value for every type.
    void k2WithARaisedLimit()
    {
        COMPARE_EXACTLY(TabK2Lim50[0], 1.73);
        COMPARE_EXACTLY(TabK2Lim75[0], 1.8);
        COMPARE_EXACTLY(TabK2Lim50[4], 0.65);
        COMPARE_EXACTLY(TabK2Lim75[4], 0.7);
    }

    void k3_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::newRow("type II, legal entity: not offered") << int(TypeII) << 0 << -1.0 << -1.0;
        QTest::newRow("type II, natural person: 1.1 to 1.2") << int(TypeII) << 1 << 1.1 << 1.2;
        QTest::newRow("type I, legal entity: 1.1 to 1.2") << int(TypeI) << 0 << 1.1 << 1.2;
        QTest::newRow("type III, natural person: 1, no range") << int(TypeIII) << 1 << 1.0 << 1.0;
    }

    void k3()
    {
        QFETCH(int, type);
        QFETCH(int, kind);
        QFETCH(double, min);
        QFETCH(double, max);
        COMPARE_EXACTLY(TabK3[type][Min][kind], min);
        COMPARE_EXACTLY(TabK3[type][Max][kind], max);
    }

    void k7()
    {
        COMPARE_EXACTLY(TabK7[0], 0.15);
        COMPARE_EXACTLY(TabK7[12], 1.0);
    }

    void newClass_data()
    {
        QTest::addColumn<int>("past");
        QTest::addColumn<int>("claims");
        QTest::addColumn<int>("next");
        QTest::addColumn<double>("coefficient");
        QTest::newRow("M, no claims: class 0") << KlassM << 0 << 0 << 2.3;
        for (int claims = 1; claims <= 3; ++claims)
            QTest::addRow("M, %d claims: M again", claims) << KlassM << claims << KlassM << 2.45;
        QTest::newRow("13, no claims: 13 again") << 13 << 0 << 13 << 0.5;
        for (int past = 9; past <= 13; ++past)
            QTest::addRow("%d, 3 claims: class 1", past) << past << 3 << 1 << 1.55;
        for (int past = 0; past <= 8; ++past)
            QTest::addRow("%d, 3 claims: M", past) << past << 3 << KlassM << 2.45;
        QTest::newRow("the design-time class 2, no claims: class 3") << 2 << 0 << 3 << 1.0;
    }

    void newClass()
    {
        QFETCH(int, past);
        QFETCH(int, claims);
        QFETCH(int, next);
        QFETCH(double, coefficient);
        QCOMPARE(TabKlass[past][claims], next);
        COMPARE_EXACTLY(TabBM[TabKlass[past][claims]], coefficient);
    }

    void vehicleCategories_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("firstRun");
        QTest::addColumn<int>("secondRun");  // 0: the text has a single run
        QTest::newRow("A1: 4 and 2 blanks") << 0 << "A1" << 4 << 2;
        QTest::newRow("A2: 4 and 2 blanks") << 1 << "A2" << 4 << 2;
        QTest::newRow("B1: 4 and 7 blanks") << 2 << "B1" << 4 << 7;
        QTest::newRow("B4: 4 and 7 blanks") << 5 << "B4" << 4 << 7;
        QTest::newRow("C1: 4 and 5 blanks") << 6 << "C1" << 4 << 5;
        QTest::newRow("C2: 4 and 5 blanks") << 7 << "C2" << 4 << 5;
        QTest::newRow("D1: 4 and 6 blanks") << 8 << "D1" << 4 << 6;
        QTest::newRow("D2: 4 and 6 blanks") << 9 << "D2" << 4 << 6;
        QTest::newRow("E: 5 blanks") << 10 << "E" << 5 << 0;
        QTest::newRow("F: 5 blanks") << 11 << "F" << 5 << 0;
    }

    // The runs of blanks are part of the item texts that the list shows and
    // that a pasted text must match.
    void vehicleCategories()
    {
        QFETCH(int, index);
        QFETCH(QString, code);
        QFETCH(int, firstRun);
        QFETCH(int, secondRun);
        const QString item = QString::fromUtf8(VehicleCategory[index]);
        QVERIFY2(item.startsWith(code + QString(firstRun, u' ')) && item.at(code.size() + firstRun) != u' ',
                 qPrintable(item));
        QList<int> runs;
        for (const QRegularExpressionMatch &m : QRegularExpression(" {2,}").globalMatch(item))
            runs << int(m.capturedLength());
        QCOMPARE(runs, secondRun ? (QList<int>{firstRun, secondRun}) : QList<int>{firstRun});
    }
};

QTEST_GUILESS_MAIN(TariffTablesTest)
#include "tariff_tables_test.moc"
