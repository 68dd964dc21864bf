/*
 * Checks that a worksheet's computed rows stay current without anyone asking for a recalculation.
 * verifyEmptyYears holds the expected computed rows of years with nothing typed. Each slot builds
 * a Worksheet against a QueuedDialogs and checks the grid against those rows or against specific
 * amounts. The slots cover a fresh worksheet, a year range rebuilt from the year boxes, and the
 * married box switched on and off. A last slot puts a non-amount cell in place and checks that
 * recalculation fails with one message.
 */
#include "base/Amount.h"
#include "support/EngineFixture.h"
#include "support/QueuedDialogs.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetLayout.h"

#include <QTest>

using namespace WorksheetLayout;
using EngineFixture::spouseCell;
using EngineFixture::taxpayerCell;

// The worksheet keeps its totals current: a new worksheet already shows the computed
// rows of empty years, and the operations that change it recalculate.
class TestWorksheetTotals : public QObject
{
    Q_OBJECT

private:
    // Rows 26..33 of an empty worksheet whose oldest year is firstYear.
    static void verifyEmptyYears(const TextGrid &grid, int firstYear)
    {
        // Only years from firstYear to 2025 are checked, so years before firstYear may hold
        // anything.
        for (int year = firstYear; year <= 2025; ++year) {
            // The living amount is 3.000,00 from 2011 on and 2.900,00 before. With no income, the
            // presumptions total and the negated available balance both equal that amount.
            const bool from2011 = year >= 2011;
            const QString living = from2011 ? QStringLiteral("3.000,00") : QStringLiteral("2.900,00");
            QCOMPARE(taxpayerCell(grid, year, TotalIncomeRow), QStringLiteral("0,00"));
            QCOMPARE(taxpayerCell(grid, year, MinimumLivingRow), living);
            QCOMPARE(taxpayerCell(grid, year, TotalPresumptionsRow), living);
            QCOMPARE(taxpayerCell(grid, year, AvailableBalanceRow), QStringLiteral("-") + living);
            QCOMPARE(taxpayerCell(grid, year, CarriedAmountRow),
                from2011 ? QStringLiteral("0,00") : QStringLiteral("-2.900,00"));
            QCOMPARE(taxpayerCell(grid, year, UsedCapitalConsumptionRow), QString());
            // The balance falls by 2900 for each year up to 2010 and then stays.
            const int yearsUpTo2010 = qMax(0, qMin(year, 2010) - firstYear + 1);
            const QString balance = yearsUpTo2010 == 0 ? QString() : formatAmount(-2900.0 * yearsUpTo2010);
            QCOMPARE(taxpayerCell(grid, year, FinalBalanceRow), balance);

            // An unmarried spouse column only shows a zero income and a zero carried amount. Every
            // other computed row stays blank.
            QCOMPARE(spouseCell(grid, year, TotalIncomeRow), QStringLiteral("0,00"));
            QCOMPARE(spouseCell(grid, year, MinimumLivingRow), QString());
            QCOMPARE(spouseCell(grid, year, TotalPresumptionsRow), QString());
            QCOMPARE(spouseCell(grid, year, AvailableBalanceRow), QString());
            QCOMPARE(spouseCell(grid, year, CarriedAmountRow), QStringLiteral("0,00"));
            QCOMPARE(spouseCell(grid, year, UsedCapitalConsumptionRow), QString());
            QCOMPARE(spouseCell(grid, year, FinalBalanceRow), QString());
        }
    }

private slots:
    void newWorksheetShowsEmptyYears()
    {
        QueuedDialogs dialogs;
        Worksheet sheet(dialogs);
        verifyEmptyYears(sheet.grid(), 2003);
        // These are the two ends of the same balance: eight years at 2900 each, from 2003 through
        // 2010, and unchanged through 2025.
        QCOMPARE(taxpayerCell(sheet.grid(), 2010, FinalBalanceRow), QStringLiteral("-23.200,00"));
        QCOMPARE(taxpayerCell(sheet.grid(), 2025, FinalBalanceRow), QStringLiteral("-23.200,00"));
        QCOMPARE(dialogs.messages, QStringList());
    }

    void rebuildRecalculates()
    {
        QueuedDialogs dialogs;
        Worksheet sheet(dialogs);
        // The grid then starts at 1995, and ticking 2000 rebuilds it again. The totals must still
        // come out as for empty years.
        sheet.firstYearChanged(QStringLiteral("1995"), 1995);
        sheet.yearBoxClicked(2000, true);
        verifyEmptyYears(sheet.grid(), 1995);
        // 1995 through 2010 is 16 years at 2900 each, so the final balance is -46.400,00.
        QCOMPARE(taxpayerCell(sheet.grid(), 2025, FinalBalanceRow), QStringLiteral("-46.400,00"));

        // Unticking 2012 raises a question. The queued true answers it, and the oldest year
        // becomes 2013. No year then reaches 2010, so every final balance cell is blank.
        dialogs.queueAnswer(true);
        sheet.yearBoxClicked(2012, false);
        verifyEmptyYears(sheet.grid(), 2013);
    }

    void marriedBoxRecalculates()
    {
        QueuedDialogs dialogs;
        Worksheet sheet(dialogs);
        sheet.setMarriedInAllYears(true);
        const TextGrid &grid = sheet.grid();
        for (int year = 2011; year <= 2025; ++year) {
            // From 2011 on, marriage lowers both living amounts from 3.000,00 to 2.500,00 and
            // gives the spouse a negative available balance of the same size.
            QCOMPARE(taxpayerCell(grid, year, MinimumLivingRow), QStringLiteral("2.500,00"));
            QCOMPARE(spouseCell(grid, year, MinimumLivingRow), QStringLiteral("2.500,00"));
            QCOMPARE(spouseCell(grid, year, AvailableBalanceRow), QStringLiteral("-2.500,00"));
        }
        // Up to 2010 the spouse's living amount is the user's to type; nothing was typed.
        QCOMPARE(taxpayerCell(grid, 2010, MinimumLivingRow), QStringLiteral("2.900,00"));
        QCOMPARE(spouseCell(grid, 2010, MinimumLivingRow), QString());

        sheet.setMarriedInAllYears(false);
        // grid is a reference into the sheet, so it sees the recalculated rows after the box is
        // cleared.
        verifyEmptyYears(grid, 2003);
    }

    void cellThatIsNotAnAmountIsReported()
    {
        QueuedDialogs dialogs;
        Worksheet sheet(dialogs);
        // setCell writes the text without recalculating. The bad text is only met by the explicit
        // recalculateTotals call.
        sheet.grid().setCell(taxpayerColumn(2017), OtherIncomeRow, QStringLiteral("12α"));
        // A failed recalculation returns false and reports exactly one message. That message names
        // the text in guillemets, the year and the caption of the row.
        QVERIFY(!sheet.recalculateTotals());
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages.at(0).contains(QStringLiteral("«12α»")));
        QVERIFY(dialogs.messages.at(0).contains(QStringLiteral("2017")));
        QVERIFY(dialogs.messages.at(0).contains(QStringLiteral("Εισοδήματα που προέκυψαν με οποιονδήποτε άλλο τρόπο")));
    }
};

// Only the worksheet model is used here, so a QCoreApplication without widgets is enough.
QTEST_GUILESS_MAIN(TestWorksheetTotals)
#include "TestWorksheetTotals.moc"
