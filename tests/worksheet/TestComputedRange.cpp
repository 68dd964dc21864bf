#include "base/Amount.h"
#include "base/E1Values.h"
#include "support/EngineFixture.h"
#include "support/QueuedDialogs.h"
#include "worksheet/ComputedRange.h"
#include "worksheet/KeptYear.h"
#include "worksheet/Totals.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetLayout.h"
#include "worksheet/YearApply.h"

#include <QSignalSpy>
#include <QTest>

using namespace WorksheetLayout;

namespace {

QStringList cellsOf(const TextGrid &grid)
{
    QStringList cells;
    for (int column = 0; column < grid.colCount(); ++column)
        for (int row = 0; row < grid.rowCount(); ++row)
            cells << grid.cell(column, row);
    return cells;
}

// Every cell of the years' columns reads back as the recalculation reads it.
bool everyAmountReadsBack(const TextGrid &grid)
{
    for (int column = FixedColumns; column < grid.colCount(); ++column)
        for (int row = FixedRows; row < grid.rowCount(); ++row)
            if (!ComputedRange::readsBack(grid.cell(column, row)))
                return false;
    return true;
}

const QString BeyondRange = QStringLiteral("ξεπερνά το μεγαλύτερο ποσό");
const QString NothingWritten = QStringLiteral("Ο υπολογισμός σταμάτησε και το φύλλο έμεινε όπως ήταν");

} // namespace

// Computed amounts never leave the amount range: a computation that would fails with
// a clear message and writes nothing, so the program never refuses its own totals.
class TestComputedRange : public QObject
{
    Q_OBJECT

private slots:
    // Code 101 = 250.080.008.000 in every year: each year reads, but the balances add
    // up beyond the range. The year that would carry them there is refused whole.
    void hugeIncomesInEveryYear()
    {
        QueuedDialogs dialogs;
        Worksheet sheet(dialogs);
        E1Values e1;
        e1.setValue(101, 250'080'008'000.0);
        int refused = 0;
        for (int year = 2003; year <= 2025; ++year) {
            const QStringList before = cellsOf(sheet.grid());
            const bool couldUndo = sheet.history().canUndo();
            const Status status = applyYear(sheet, year, e1);
            if (!status) {
                ++refused;
                QVERIFY2(status.message().contains(BeyondRange), qPrintable(status.message()));
                QVERIFY2(status.message().contains(NothingWritten), qPrintable(status.message()));
                QCOMPARE(cellsOf(sheet.grid()), before);
                QCOMPARE(sheet.history().canUndo(), couldUndo);
            }
            QVERIFY2(everyAmountReadsBack(sheet.grid()), qPrintable(QString::number(year)));
            // What the program wrote it reads again.
            QVERIFY(sheet.recalculateTotals());
        }
        QVERIFY(refused > 0);
        QCOMPARE(dialogs.messages, QStringList());
    }

    void recalculationBeyondTheRangeWritesNothing()
    {
        QueuedDialogs dialogs;
        Worksheet sheet(dialogs);
        for (int year = 2003; year <= 2025; ++year)
            sheet.grid().setCell(taxpayerColumn(year), OtherIncomeRow, QStringLiteral("999.999.999.999,99"));
        const QStringList before = cellsOf(sheet.grid());
        QSignalSpy changes(&sheet.grid(), &TextGrid::cellChanged);
        TotalsStop stop = TotalsStop::None;
        const Status status = recalculateTotals(sheet.grid(), &stop);
        QVERIFY(!status);
        QVERIFY(stop == TotalsStop::BeyondRange);
        QVERIFY2(status.message().contains(BeyondRange), qPrintable(status.message()));
        QVERIFY2(status.message().contains(QStringLiteral("Κελί: έτος")), qPrintable(status.message()));
        QCOMPARE(changes.count(), 0);
        QCOMPARE(cellsOf(sheet.grid()), before);

        // Through the worksheet the user is told, and the worksheet stays as it was.
        QVERIFY(!sheet.recalculateTotals());
        QCOMPARE(dialogs.messages, QStringList { status.message() });
        QCOMPARE(cellsOf(sheet.grid()), before);
    }

    // A year's own cell beyond the range refuses the year.
    void yearComputationBeyondTheRangeWritesNothing()
    {
        QueuedDialogs dialogs;
        Worksheet sheet(dialogs);
        E1Values e1;
        EngineFixture::setE1(e1, QStringLiteral("101=999999999999; 103=999999999999; 107=999999999999"));
        const QStringList before = cellsOf(sheet.grid());
        E1Values working = e1;
        const Status columns = computeYearColumns(sheet.grid(), working, 2010);
        QVERIFY(!columns);
        QVERIFY2(columns.message().contains(BeyondRange), qPrintable(columns.message()));
        QVERIFY2(columns.message().contains(QStringLiteral("έτος 2010")), qPrintable(columns.message()));
        QCOMPARE(cellsOf(sheet.grid()), before);
        QVERIFY(!applyYear(sheet, 2010, e1));
        QCOMPARE(cellsOf(sheet.grid()), before);
    }

    // A cell of the user's that is not an amount still stops the totals with its own
    // message, and the year's columns are computed as before.
    void cellNotAnAmountStillTakesTheYear()
    {
        QueuedDialogs dialogs;
        Worksheet sheet(dialogs);
        sheet.grid().setCell(taxpayerColumn(2017), OtherIncomeRow, QStringLiteral("12α"));
        E1Values e1;
        e1.setValue(101, 10000.0);
        QVERIFY(applyYear(sheet, 2016, e1).ok());
        QVERIFY(!sheet.grid().cell(taxpayerColumn(2016), TaxedIncomeRow).isEmpty());
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages.at(0).contains(QStringLiteral("«12α»")));
    }
};

QTEST_GUILESS_MAIN(TestComputedRange)
#include "TestComputedRange.moc"
