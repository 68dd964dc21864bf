#include "base/E1Values.h"
#include "support/QueuedDialogs.h"
#include "worksheet/KeptE1Values.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetLayout.h"
#include "worksheet/YearApply.h"
#include "worksheet/YearChanges.h"

#include <QTest>

using namespace WorksheetLayout;

using Codes = QMap<int, double>;
Q_DECLARE_METATYPE(Codes)

// What a new reading of a year (an amended return) changed against the one before.
class TestYearChanges : public QObject
{
    Q_OBJECT

private slots:
    void changedCodes_data()
    {
        QTest::addColumn<Codes>("before");
        QTest::addColumn<Codes>("after");
        QTest::addColumn<QList<CodeChange>>("changes");
        QTest::newRow("same") << Codes { { 101, 5.0 } } << Codes { { 101, 5.0 } } << QList<CodeChange> {};
        QTest::newRow("amount changed") << Codes { { 101, 5.0 } } << Codes { { 101, 6.0 } }
                                        << QList<CodeChange> { { 101, 5.0, 6.0 } };
        QTest::newRow("code added and removed, in code order")
            << Codes { { 301, 1.0 }, { 101, 5.0 } } << Codes { { 101, 5.0 }, { 102, 2.5 } }
            << QList<CodeChange> { { 102, 0.0, 2.5 }, { 301, 1.0, 0.0 } };
        QTest::newRow("a cent") << Codes { { 101, 0.1 + 0.2 } } << Codes { { 101, 0.3 } }
                                << QList<CodeChange> { { 101, 0.1 + 0.2, 0.3 } };
    }

    void changedCodes()
    {
        QFETCH(Codes, before);
        QFETCH(Codes, after);
        QFETCH(QList<CodeChange>, changes);
        QCOMPARE(::changedCodes(before, after), changes);
    }

    // Two readings of 2016 put into the worksheet: the codes and the cells that
    // changed, and both readings' sources and times in the account.
    void anAmendedReturnReadAgain()
    {
        QueuedDialogs dialogs;
        Worksheet sheet(dialogs);
        KeptE1Values kept;
        E1Values e1;
        e1.setValue(101, 10000.0);
        QVERIFY(applyYear(sheet, 2016, e1).ok());
        const QDateTime first(QDate(2026, 3, 1), QTime(9, 30), Qt::UTC);
        kept.keep(2016, e1, KeptE1Values::AssessmentReportSource, first);
        QVERIFY(yearChanges(2016, nullptr, *kept.year(2016), nullptr, nullptr).isEmpty());

        const GridCells before = GridCells::of(sheet.grid());
        const KeptE1Year previous = *kept.year(2016);
        e1.setValue(101, 12000.0);
        e1.setValue(102, 500.0);
        QVERIFY(applyYear(sheet, 2016, e1).ok());
        kept.keep(2016, e1, QStringLiteral("τροποποιητική 2016.pdf"), first.addDays(30));
        const YearChanges changes = yearChanges(2016, &previous, *kept.year(2016), &before, &sheet.grid());

        QCOMPARE(changes.codes, (QList<CodeChange> { { 101, 10000.0, 12000.0 }, { 102, 0.0, 500.0 } }));
        QCOMPARE(changes.before.read, first);
        QCOMPARE(changes.after.source, QStringLiteral("τροποποιητική 2016.pdf"));
        const auto changed = [&changes](int column, int row) {
            return std::any_of(changes.cells.cbegin(), changes.cells.cend(),
                [&](const CellTextChange &cell) { return cell.column == column && cell.row == row; });
        };
        QVERIFY(changed(taxpayerColumn(2016), TaxedIncomeRow));
        QVERIFY(changed(spouseColumn(2016), TaxedIncomeRow));
        QVERIFY(changed(taxpayerColumn(2016), FinalBalanceRow));
        QVERIFY(!changed(taxpayerColumn(2015), TaxedIncomeRow));
        for (const CellTextChange &cell : changes.cells)
            QCOMPARE(cell.after, sheet.grid().cell(cell.column, cell.row));

        QVERIFY(
            changesSummaryLine(changes).startsWith(QStringLiteral("2016: 2 κωδικοί άλλαξαν (προηγούμενη ανάγνωση: ")));
        QVERIFY(changesSummaryLine(changes).contains(readingText(changes.after)));
        const QString text = changesText(changes);
        QVERIFY2(text.contains(QStringLiteral("101: 10.000,00 → 12.000,00")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("102: 0,00 → 500,00")), qPrintable(text));
        QVERIFY(text.contains(readingText(changes.before)));
        QVERIFY(text.contains(QStringLiteral("τροποποιητική 2016.pdf")));
        QVERIFY(text.contains(QStringLiteral("Κελιά του φύλλου που άλλαξαν (%1)").arg(changes.cells.size())));
        // A long list of cells is cut short, saying how many more.
        QVERIFY(changesText(changes, 1).contains(QStringLiteral("… και %1 ακόμη.").arg(changes.cells.size() - 1)));
    }
};

QTEST_GUILESS_MAIN(TestYearChanges)
#include "TestYearChanges.moc"
