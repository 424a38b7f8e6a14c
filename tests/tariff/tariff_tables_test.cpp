// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The tariff as filled at start-up: every cell of every table against the
// tests' own copy of the tariff, and the vehicle-category texts.
#include <QTest>

#include <cstdio>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "tariff/list_items.h"
#include "tariff/tariff_cells.h"
#include "tariff/tariff_tables.h"

namespace {

// The cells of one of the program's tables, row by row as laid out in memory.
template <class Table>
std::vector<double> CellsOf(const Table &table)
{
    using Element = std::remove_all_extents_t<Table>;
    const Element *first = reinterpret_cast<const Element *>(&table);
    return std::vector<double>(first, first + sizeof(Table) / sizeof(Element));
}

const std::map<std::string, std::vector<double>> &ProgramTables()
{
    static const std::map<std::string, std::vector<double>> tables = {
        {"Base", CellsOf(Base)},
        {"TabK1", CellsOf(TabK1)},
        {"TabK2", CellsOf(TabK2)},
        {"TabK2Lim50", CellsOf(TabK2Lim50)},
        {"TabK2Lim75", CellsOf(TabK2Lim75)},
        {"TabK3", CellsOf(TabK3)},
        {"TabK4", CellsOf(TabK4)},
        {"TabK5", CellsOf(TabK5)},
        {"TabK6", CellsOf(TabK6)},
        {"TabK7", CellsOf(TabK7)},
        {"TabBM", CellsOf(TabBM)},
        {"TabKlass", CellsOf(TabKlass)},
    };
    return tables;
}

// "[0][1][2]": how the program indexes row r, column c of the printed table.
std::string Subscript(const test::TariffTable &table, std::size_t r, std::size_t c)
{
    std::string outer;
    for (auto extent = table.outer.rbegin(); extent != table.outer.rend(); ++extent) {
        outer = "[" + std::to_string(r % *extent) + "]" + outer;
        r /= *extent;
    }
    return table.name == "Base" ? table.name : table.name + outer + "[" + std::to_string(c) + "]";
}

std::string Shown(double v)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

}  // namespace

class TariffTablesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { FillTariffTables(); }

    void everyCell_data()
    {
        QTest::addColumn<int>("table");
        for (std::size_t t = 0; t < test::Tariff().size(); ++t)
            QTest::newRow(test::Tariff()[t].name.c_str()) << int(t);
    }

    // Exact comparison: each cell must be the very double nearest to the
    // decimal value of the tariff. Every differing cell is named, with the
    // printed row and column and the program's subscript.
    void everyCell()
    {
        QFETCH(int, table);
        const test::TariffTable &expected = test::Tariff()[table];
        const std::vector<double> &actual = ProgramTables().at(expected.name);
        QCOMPARE(actual.size(), expected.rows.size() * expected.columns.size());

        std::string differences;
        for (std::size_t r = 0; r < expected.rows.size(); ++r) {
            QCOMPARE(expected.cells[r].size(), expected.columns.size());
            for (std::size_t c = 0; c < expected.columns.size(); ++c) {
                const double holds = actual[r * expected.columns.size() + c];
                if (holds != expected.cells[r][c])
                    differences += "\n  " + expected.name + " row \"" + expected.rows[r] + "\" column \"" +
                                   expected.columns[c] + "\" (" + Subscript(expected, r, c) + "): holds " +
                                   Shown(holds) + ", want " + Shown(expected.cells[r][c]);
            }
        }
        QVERIFY2(differences.empty(), differences.c_str());
    }

    // The list shows these texts and a pasted text must match them, runs of
    // blanks included.
    void vehicleCategories()
    {
        const std::vector<std::string> &expected = test::VehicleCategories();
        QCOMPARE(std::size(VehicleCategory), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            QVERIFY2(VehicleCategory[i] == expected[i],
                     qPrintable(QStringLiteral("category %1 is \"%2\", want \"%3\"")
                                    .arg(i)
                                    .arg(QString::fromUtf8(VehicleCategory[i]), QString::fromStdString(expected[i]))));
    }
};

QTEST_GUILESS_MAIN(TariffTablesTest)
#include "tariff_tables_test.moc"
