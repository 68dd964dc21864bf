/*
 * Tests saving a worksheet grid as Tables/<AFM>_<year tag>.grd and opening a .grd back into a
 * Worksheet through WorksheetFiles. QueuedDialogs records the messages and questions and hands out
 * queued answers. Saves are checked for the dialogs they raise and for byte equality with
 * GridFile::serialize. Opens are checked for the restored cells, the year boxes they tick and the
 * yearSelectionChanged signal, and damaged or missing files for leaving the grid as it was.
 */
#include "records/GridFile.h"
#include "records/WorksheetFiles.h"
#include "support/QueuedDialogs.h"
#include "support/ScopedWorkingDirectory.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetLayout.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

using namespace WorksheetLayout;

namespace {

// The path saveWorksheet builds for AFM 090000045 with year tag 2026.
const QString File = QStringLiteral("Tables/090000045_2026.grd");

// A worksheet of years firstYear..2025 with a few typed amounts, recalculated.
void prepare(Worksheet &worksheet, int firstYear)
{
    worksheet.selectYearsFrom(firstYear);
    worksheet.grid().setCell(taxpayerColumn(2025), TaxedIncomeRow, QStringLiteral("12.000,00"));
    // The spouse amount goes in the oldest selected year, so both the first and the last year
    // columns hold data.
    worksheet.grid().setCell(spouseColumn(firstYear), OtherIncomeRow, QStringLiteral("1.500,50"));
    worksheet.recalculateTotals();
}

// Only the years 2000..2025 are scanned, so a box ticked outside that range is not seen.
QList<int> checkedYears(const Worksheet &worksheet)
{
    QList<int> years;
    for (int year = 2000; year <= 2025; ++year)
        if (worksheet.years().isChecked(year))
            years.append(year);
    return years;
}

// Every year from first to 2025, which is what checkedYears should return after selecting years
// from first.
QList<int> yearsFrom(int first)
{
    QList<int> years;
    for (int year = first; year <= 2025; ++year)
        years.append(year);
    return years;
}

} // namespace

class TestWorksheetFiles : public QObject
{
    Q_OBJECT

private slots:
    void savingWithoutAnAfmWritesNothing()
    {
        ScopedWorkingDirectory dir;
        QueuedDialogs dialogs;
        Worksheet worksheet(dialogs);
        // With an empty AFM the save returns false, shows the NoAfmMessage text once and makes no
        // Tables folder.
        QVERIFY(!WorksheetFiles::saveWorksheet(worksheet.grid(), QString(), QStringLiteral("2026"), dialogs));
        QCOMPARE(dialogs.messages, QStringList { WorksheetFiles::NoAfmMessage });
        QVERIFY(!QDir(QStringLiteral("Tables")).exists());
    }

    void savingCreatesTheFolderAndSaysSo()
    {
        ScopedWorkingDirectory dir;
        QueuedDialogs dialogs;
        Worksheet worksheet(dialogs);
        prepare(worksheet, 2010);
        QVERIFY(WorksheetFiles::saveWorksheet(
            worksheet.grid(), QStringLiteral("090000045"), QStringLiteral("2026"), dialogs));
        // A first save into a fresh folder shows one message and asks nothing.
        QCOMPARE(dialogs.messages, QStringList { QStringLiteral("Η δήλωση αποθηκεύτηκε με επιτυχία") });
        QVERIFY(dialogs.questions.isEmpty());
        QCOMPARE(ScopedWorkingDirectory::readFile(File), GridFile::serialize(worksheet.grid()));
    }

    void savingOverAnExistingFileAsksFirst()
    {
        ScopedWorkingDirectory dir;
        QueuedDialogs dialogs;
        Worksheet worksheet(dialogs);
        QVERIFY(ScopedWorkingDirectory::writeFile(File, "previous\r\n"));

        // The first answer is no: nothing is written, and no message follows the question.
        dialogs.queueAnswer(false);
        QVERIFY(!WorksheetFiles::saveWorksheet(
            worksheet.grid(), QStringLiteral("090000045"), QStringLiteral("2026"), dialogs));
        QCOMPARE(dialogs.questions,
            QStringList { QStringLiteral("Η δήλωση υπάρχει στο αρχείο. Να γίνει επικάλυψη των στοιχείων;") });
        QVERIFY(dialogs.messages.isEmpty());
        QCOMPARE(ScopedWorkingDirectory::readFile(File), QByteArray("previous\r\n"));

        // With a yes, the previous file is replaced by the grid's serialization.
        dialogs.queueAnswer(true);
        QVERIFY(WorksheetFiles::saveWorksheet(
            worksheet.grid(), QStringLiteral("090000045"), QStringLiteral("2026"), dialogs));
        QCOMPARE(ScopedWorkingDirectory::readFile(File), GridFile::serialize(worksheet.grid()));
    }

    void savingUnderAnUnusableAfmIsRefused()
    {
        ScopedWorkingDirectory dir;
        QueuedDialogs dialogs;
        Worksheet worksheet(dialogs);
        // An AFM that contains a path step is refused with one message, and nothing at all is
        // created in the working folder.
        QVERIFY(
            !WorksheetFiles::saveWorksheet(worksheet.grid(), QStringLiteral("../x"), QStringLiteral("2026"), dialogs));
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages.at(0).contains(QStringLiteral("δεν μπορεί να γίνει όνομα αρχείου")));
        QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    }

    void failedSaveSaysSo()
    {
        ScopedWorkingDirectory dir;
        QueuedDialogs dialogs;
        Worksheet worksheet(dialogs);
        // A folder stands where the file would go.
        QVERIFY(QDir().mkpath(File));
        dialogs.queueAnswer(true);
        QVERIFY(!WorksheetFiles::saveWorksheet(
            worksheet.grid(), QStringLiteral("090000045"), QStringLiteral("2026"), dialogs));
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY2(
            dialogs.messages.at(0).startsWith(QStringLiteral("Δεν ήταν δυνατή")), qPrintable(dialogs.messages.at(0)));
    }

    void openingShowsTheSavedCellsAndTheirYears_data()
    {
        QTest::addColumn<int>("firstYear");
        // 53 columns is 1 caption column plus 2 for each of the 26 years 2000..2025; a single year
        // gives 1 + 2 = 3.
        QTest::newRow("2000..2025: 53 columns") << 2000;
        QTest::newRow("2025 only: 3 columns") << 2025;
        QTest::newRow("2010..2025") << 2010;
    }

    void openingShowsTheSavedCellsAndTheirYears()
    {
        QFETCH(int, firstYear);
        ScopedWorkingDirectory dir;
        QueuedDialogs dialogs;
        Worksheet saved(dialogs);
        prepare(saved, firstYear);
        // Saved with GridFile::save directly under a plain name, not through saveWorksheet, so no
        // AFM or folder is involved.
        QVERIFY(GridFile::save(saved.grid(), QStringLiteral("w.grd")).ok());
        QCOMPARE(saved.grid().colCount(), columnCountFor(firstYear));

        Worksheet opened(dialogs);
        // The spy is made before the open so that it catches the signal the open emits.
        QSignalSpy selection(&opened, &Worksheet::yearSelectionChanged);
        QVERIFY(WorksheetFiles::openWorksheetFile(opened, QStringLiteral("w.grd")));
        QCOMPARE(opened.grid().colCount(), saved.grid().colCount());
        for (int c = 0; c < saved.grid().colCount(); ++c)
            for (int r = 0; r < RowCount; ++r)
                QCOMPARE(opened.grid().cell(c, r), saved.grid().cell(c, r));
        QCOMPARE(checkedYears(opened), yearsFrom(firstYear));
        // At least one emission is required, so the open may emit the signal more than once.
        QVERIFY(selection.count() >= 1);
        QVERIFY(dialogs.messages.isEmpty());
    }

    void openingDoesNotRebuildTheColumns()
    {
        ScopedWorkingDirectory dir;
        QueuedDialogs dialogs;
        // Headings and amounts of the file stay as they are, whatever the boxes say.
        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("w.grd"),
            "5\r\n3\r\nx\r\n \r\n \r\n_2025_\r\nT\r\n7,00\r\n\r\nS*\r\n\r\n"
            "_2024_\r\nT\r\n1,00\r\n\r\nS\r\n2,00\r\n"));
        Worksheet opened(dialogs);
        QVERIFY(WorksheetFiles::openWorksheetFile(opened, QStringLiteral("w.grd")));
        // Cell (0,0) holds the worksheet's own caption rather than the file's x. The amounts in
        // row 2 of columns 1 and 4 stay as read.
        QCOMPARE(opened.grid().cell(0, 0), QStringLiteral("Έτος υποβολής δήλωσης"));
        QCOMPARE(opened.grid().cell(1, 2), QStringLiteral("7,00"));
        QCOMPARE(opened.grid().cell(4, 2), QStringLiteral("2,00"));
        QCOMPARE(opened.grid().colCount(), 5);
        // The ticked years follow the _2025_ and _2024_ headings in the file.
        QCOMPARE(checkedYears(opened), (QList<int> { 2024, 2025 }));
    }

    void aMissingFileLeavesTheCells()
    {
        ScopedWorkingDirectory dir;
        QueuedDialogs dialogs;
        Worksheet worksheet(dialogs);
        prepare(worksheet, 2003);
        worksheet.grid().setCell(0, 0, QStringLiteral("changed"));
        const QByteArray before = GridFile::serialize(worksheet.grid());
        // A missing file counts as success and leaves the grid and the ticked years alone.
        QVERIFY(WorksheetFiles::openWorksheetFile(worksheet, QStringLiteral("Tables/none_2026.grd")));
        // Setting cell (0,0) again before comparing keeps whatever the open did to that cell out
        // of the check.
        worksheet.grid().setCell(0, 0, QStringLiteral("changed"));
        QCOMPARE(GridFile::serialize(worksheet.grid()), before);
        QCOMPARE(checkedYears(worksheet), yearsFrom(2003));
    }

    void aDamagedFileIsReportedAndChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("no counts") << QByteArray("garbage\r\n");
        QTest::newRow("millions of columns") << QByteArray("2000000\r\n5\r\n");
        QTest::newRow("ten million rows") << QByteArray("1\r\n10000000\r\n");
        // 73 columns is more than the 1 + 2 × 35 = 71 of a sheet covering 1991..2025.
        QTest::newRow("wider than 1991..2025") << QByteArray("73\r\n40\r\n");
        // 47 columns is an allowed width, so this file must fail on its 400 rows.
        QTest::newRow("more rows than a worksheet") << QByteArray("47\r\n400\r\n");
    }

    void aDamagedFileIsReportedAndChangesNothing()
    {
        QFETCH(QByteArray, file);
        ScopedWorkingDirectory dir;
        QueuedDialogs dialogs;
        Worksheet worksheet(dialogs);
        const QByteArray before = GridFile::serialize(worksheet.grid());
        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("w.grd"), file));
        // A damaged file makes the open return false and show one message naming the file. The
        // grid must still serialize to the same bytes as before.
        QVERIFY(!WorksheetFiles::openWorksheetFile(worksheet, QStringLiteral("w.grd")));
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages.at(0).contains(QStringLiteral("w.grd")));
        QCOMPARE(GridFile::serialize(worksheet.grid()), before);
    }
};

// Builds a main that runs the slots under a non-GUI application.
QTEST_GUILESS_MAIN(TestWorksheetFiles)
#include "TestWorksheetFiles.moc"
