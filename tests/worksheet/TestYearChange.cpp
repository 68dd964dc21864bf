#include "support/QueuedDialogs.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetEditing.h"
#include "worksheet/WorksheetLayout.h"
#include "worksheet/YearColumns.h"

#include <QTest>

using namespace WorksheetLayout;

// A click on a year box changes which years the worksheet holds and nothing else: the
// years that stay keep their amounts and markers, «Όχι» leaves everything as it was,
// and the change is one undo step.
class TestYearChange : public QObject
{
    Q_OBJECT

private:
    // Every year of the worksheet gets amounts of its own (its number as income of
    // both persons), and 2020 a married marker.
    static void putAmounts(Worksheet &sheet)
    {
        TextGrid &grid = sheet.grid();
        for (int column = 1; column + 1 < grid.colCount(); column += 2) {
            const QString amount = QStringLiteral("%1,00").arg(yearOfColumn(column));
            grid.setCell(column, OtherIncomeRow, amount);
            grid.setCell(column + 1, AuditIncomeRow, amount);
        }
        grid.setCell(spouseColumn(2020), PersonHeadingRow, MarriedSpouseHeading);
        sheet.recalculateTotals();
    }

    // A worksheet built for the years from firstYear, with the amounts of the years
    // from amountsFrom only: what the changed worksheet must equal cell for cell.
    static void verifyEquals(const Worksheet &sheet, int firstYear, int amountsFrom, int extraFirstYear = 0)
    {
        QueuedDialogs dialogs;
        Worksheet expected(dialogs);
        if (extraFirstYear)
            expected.firstYearChanged(QString::number(extraFirstYear), extraFirstYear);
        expected.selectYearsFrom(firstYear);
        TextGrid &grid = expected.grid();
        for (int column = 1; column + 1 < grid.colCount(); column += 2) {
            const int year = yearOfColumn(column);
            if (year < amountsFrom)
                continue;
            const QString amount = QStringLiteral("%1,00").arg(year);
            grid.setCell(column, OtherIncomeRow, amount);
            grid.setCell(column + 1, AuditIncomeRow, amount);
        }
        grid.setCell(spouseColumn(2020), PersonHeadingRow, MarriedSpouseHeading);
        expected.recalculateTotals();

        QCOMPARE(sheet.grid().colCount(), grid.colCount());
        for (int column = 0; column < grid.colCount(); ++column)
            for (int row = 0; row < grid.rowCount(); ++row)
                if (sheet.grid().cell(column, row) != grid.cell(column, row))
                    QFAIL(qPrintable(QStringLiteral("cell (%1, %2): %3 instead of %4")
                                         .arg(column)
                                         .arg(row)
                                         .arg(sheet.grid().cell(column, row), grid.cell(column, row))));
        for (int year = YearSelection::FirstBoxYear; year <= YearSelection::LastBoxYear; ++year)
            QCOMPARE(sheet.years().isChecked(year), year >= firstYear);
    }

private slots:
    void changeOfYears_data()
    {
        QTest::addColumn<int>("firstYear");
        QTest::addColumn<int>("boxYear");
        QTest::addColumn<bool>("nowChecked");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("undo");
        QTest::addColumn<int>("firstYearAfter");
        QTest::addColumn<int>("amountsFrom");

        const QString none;
        const QString tail = QStringLiteral(" Να γίνει η διαγραφή;");
        const QString years2000To2004 = QStringLiteral("Θα διαγραφούν τα έτη 2000-2004 με τα ποσά τους.") + tail;
        // Added years start empty; the others keep theirs.
        QTest::newRow("add") << 2003 << 2001 << true << none << false << false << 2001 << 2003;
        QTest::newRow("add, undo") << 2003 << 2001 << true << none << false << true << 2003 << 2003;
        QTest::newRow("remove with yes") << 2000 << 2004 << false << years2000To2004 << true << false << 2005 << 2005;
        QTest::newRow("remove with no") << 2000 << 2004 << false << years2000To2004 << false << false << 2000 << 2000;
        QTest::newRow("remove with yes, undo")
            << 2000 << 2004 << false << years2000To2004 << true << true << 2000 << 2000;
        QTest::newRow("remove one year") << 2003 << 2003 << false
                                         << QStringLiteral("Θα διαγραφεί το έτος 2003 με τα ποσά του.") + tail << true
                                         << false << 2004 << 2004;
        // The last tax year stays, with its amounts.
        QTest::newRow("last year's box") << 2020 << 2025 << false
                                         << QStringLiteral("Θα διαγραφούν τα έτη 2020-2024 με τα ποσά τους.") + tail
                                         << true << false << 2025 << 2025;
        QTest::newRow("last year's box, last year alone")
            << 2025 << 2025 << false << none << false << false << 2025 << 2025;
        QTest::newRow("a ticked box again") << 2010 << 2015 << true << none << false << false << 2010 << 2010;
    }

    void changeOfYears()
    {
        QFETCH(int, firstYear);
        QFETCH(int, boxYear);
        QFETCH(bool, nowChecked);
        QFETCH(QString, question);
        QFETCH(bool, answer);
        QFETCH(bool, undo);
        QFETCH(int, firstYearAfter);
        QFETCH(int, amountsFrom);

        QueuedDialogs dialogs;
        Worksheet sheet(dialogs);
        WorksheetEditing editing(sheet);
        sheet.selectYearsFrom(firstYear);
        putAmounts(sheet);
        sheet.history().clear();

        if (!question.isEmpty())
            dialogs.queueAnswer(answer);
        sheet.yearBoxClicked(boxYear, nowChecked);
        QCOMPARE(dialogs.questions, question.isEmpty() ? QStringList() : QStringList { question });
        if (undo) {
            QVERIFY(editing.undo());
            QVERIFY(!editing.canUndo());
        }
        verifyEquals(sheet, firstYearAfter, amountsFrom);
        // «Όχι», or nothing to change: no step to undo either.
        if (!undo && firstYearAfter == firstYear)
            QVERIFY(!editing.canUndo());
    }

    void undoAndRedoOfARemoval()
    {
        QueuedDialogs dialogs;
        Worksheet sheet(dialogs);
        WorksheetEditing editing(sheet);
        sheet.selectYearsFrom(2000);
        putAmounts(sheet);
        sheet.history().clear();
        // An edit before the change is undone after it, in its own step.
        sheet.grid().setCell(taxpayerColumn(2001), TaxedIncomeRow, QStringLiteral("5,00"));
        sheet.history().record(
            { CellChange { QPoint(taxpayerColumn(2001), TaxedIncomeRow), QString(), QStringLiteral("5,00") } });

        dialogs.queueAnswer(true);
        sheet.yearBoxClicked(2009, false);
        QCOMPARE(sheet.grid().colCount(), columnCountFor(2010));
        QVERIFY(editing.undo());
        QCOMPARE(sheet.grid().cell(taxpayerColumn(2001), TaxedIncomeRow), QStringLiteral("5,00"));
        QVERIFY(editing.redo());
        verifyEquals(sheet, 2010, 2010);
        QVERIFY(editing.undo());
        QVERIFY(editing.undo());
        verifyEquals(sheet, 2000, 2000);
        QVERIFY(!editing.canUndo());
    }

    void yearsBelowTheFirstBox()
    {
        QueuedDialogs dialogs;
        Worksheet sheet(dialogs);
        WorksheetEditing editing(sheet);
        sheet.firstYearChanged(QStringLiteral("1995"), 1995);
        sheet.yearBoxClicked(2000, true);
        QCOMPARE(sheet.grid().colCount(), columnCountFor(1995));
        putAmounts(sheet);

        dialogs.queueAnswer(true);
        sheet.yearBoxClicked(2001, false);
        QCOMPARE(dialogs.questions.last(),
            QStringLiteral("Θα διαγραφούν τα έτη 1995-2001 με τα ποσά τους. Να γίνει η διαγραφή;"));
        verifyEquals(sheet, 2002, 2002);

        // The undo brings 1999..1995 back, and the first year field names 1995 again.
        sheet.firstYearChanged(QString(), 0);
        QVERIFY(editing.undo());
        QCOMPARE(sheet.years().firstYearText(), QStringLiteral("1995"));
        verifyEquals(sheet, 2000, 1995, 1995);
    }

    void typingOpenInARemovedYear()
    {
        QueuedDialogs dialogs;
        Worksheet sheet(dialogs);
        WorksheetEditing editing(sheet);
        editing.setEditText(taxpayerColumn(2003), TaxedIncomeRow, QStringLiteral("12"));
        dialogs.queueAnswer(true);
        sheet.yearBoxClicked(2003, false);
        QCOMPARE(sheet.lastEditedCell(), QPoint(-1, -1));
        // Two steps: the year's removal, then the typing that came before it.
        QVERIFY(editing.undo());
        QCOMPARE(sheet.grid().cell(taxpayerColumn(2003), TaxedIncomeRow), QStringLiteral("12"));
        QVERIFY(editing.undo());
        QCOMPARE(sheet.grid().cell(taxpayerColumn(2003), TaxedIncomeRow), QString());
    }

    void removedYears_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<int>("oldest");
        QTest::addColumn<int>("newest");
        QTest::newRow("none") << columnCountFor(2003) << columnCountFor(2003) << 0 << 0;
        QTest::newRow("added") << columnCountFor(2003) << columnCountFor(2000) << 0 << 0;
        QTest::newRow("2003..2009") << columnCountFor(2003) << columnCountFor(2010) << 2003 << 2009;
        QTest::newRow("below 2000") << columnCountFor(1991) << columnCountFor(2000) << 1991 << 1999;
    }

    void removedYears()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(int, oldest);
        QFETCH(int, newest);
        const YearColumns::YearRange range = YearColumns::removedYears(before, after);
        QCOMPARE(range.oldest, oldest);
        QCOMPARE(range.newest, newest);
        QCOMPARE(range.isEmpty(), oldest == 0);
    }
};

QTEST_GUILESS_MAIN(TestYearChange)
#include "TestYearChange.moc"
