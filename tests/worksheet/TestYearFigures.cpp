#include "base/Amount.h"
#include "support/WorksheetGridFixture.h"
#include "worksheet/TextGrid.h"
#include "worksheet/Totals.h"
#include "worksheet/WorksheetLayout.h"
#include "worksheet/YearFigures.h"

#include <QTest>

using namespace WorksheetLayout;

// The figures of the chart and of the report's summary, against the worksheet's rows.
class TestYearFigures : public QObject
{
    Q_OBJECT

private:
    // Every year from firstYear with income and spending, some years spending more than
    // they earn, married from 2015 on; totals recalculated.
    static void fillRecalculated(TextGrid &grid, int firstYear)
    {
        fillEmptyWorksheet(grid, firstYear);
        for (int year = firstYear; year <= 2025; ++year) {
            const int c = taxpayerColumn(year);
            const int n = year - firstYear;
            grid.setCell(c, TaxedIncomeRow, formatAmount(14000 + 850.55 * n));
            grid.setCell(c + 1, TaxedIncomeRow, formatAmount(7000 + 420 * n));
            grid.setCell(c, ResidenceRow, formatAmount(2150.75));
            grid.setCell(c + 1, ResidenceRow, formatAmount(980));
            grid.setCell(c, CarRow, formatAmount(3200 + 50 * n));
            if (year % 5 == 0)
                grid.setCell(c, PropertyPurchaseRow, formatAmount(90000));
            if (year >= 2015)
                grid.setCell(c + 1, PersonHeadingRow, MarriedSpouseHeading);
        }
        QVERIFY(recalculateTotals(grid));
    }

    static double cellAmount(const TextGrid &grid, int column, int row)
    {
        return grid.cell(column, row).isEmpty() ? 0.0 : parseAmount(grid.cell(column, row)).value();
    }

private slots:
    void everyYearEqualsItsRows_data()
    {
        QTest::addColumn<int>("firstYear");
        QTest::newRow("2000-2025") << 2000;
        QTest::newRow("1991-2025, 71 columns") << 1991;
        QTest::newRow("2025 alone") << 2025;
    }

    void everyYearEqualsItsRows()
    {
        QFETCH(int, firstYear);
        TextGrid grid;
        fillRecalculated(grid, firstYear);
        const QVector<YearFigures> figures = yearFiguresOf(grid);
        QCOMPARE(figures.size(), 2025 - firstYear + 1);
        int shortfalls = 0;
        for (int index = 0; index < figures.size(); ++index) {
            const YearFigures &year = figures[index];
            QCOMPARE(year.year, firstYear + index); // the oldest first
            const int c = taxpayerColumn(year.year);
            const auto household = [&](int row) { return cellAmount(grid, c, row) + cellAmount(grid, c + 1, row); };
            QCOMPARE(year.income, household(TotalIncomeRow));
            QCOMPARE(year.expenses, household(TotalPresumptionsRow));
            QCOMPARE(year.yearBalance, household(AvailableBalanceRow));
            QCOMPARE(year.finalBalance, household(FinalBalanceRow));
            QCOMPARE(year.married, year.year >= 2015);
            QCOMPARE(year.shortfall(), year.yearBalance < 0 || year.finalBalance < 0);
            shortfalls += year.shortfall() ? 1 : 0;
        }
        if (firstYear < 2020)
            QVERIFY(shortfalls > 0); // the years of a property purchase
    }

    void cellsThatAreNotAmountsCountAsZero()
    {
        TextGrid grid;
        fillEmptyWorksheet(grid, 2024);
        grid.setCell(taxpayerColumn(2025), TotalIncomeRow, QStringLiteral("όχι ποσό"));
        grid.setCell(spouseColumn(2025), TotalIncomeRow, QStringLiteral("1.500,25"));
        grid.setCell(taxpayerColumn(2024), FinalBalanceRow, QStringLiteral("-3.000,00"));
        const QVector<YearFigures> figures = yearFiguresOf(grid);
        QCOMPARE(figures.size(), 2);
        QCOMPARE(figures[1].income, 1500.25);
        QCOMPARE(figures[0].finalBalance, -3000.0);
        QVERIFY(figures[0].shortfall());
        QVERIFY(!figures[1].shortfall());
    }

    void aWorksheetWithoutYearsHasNoFigures()
    {
        TextGrid grid;
        fillEmptyWorksheet(grid, 2026);
        QVERIFY(yearFiguresOf(grid).isEmpty());
        QVERIFY(yearFiguresOf(TextGrid()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestYearFigures)
#include "TestYearFigures.moc"
