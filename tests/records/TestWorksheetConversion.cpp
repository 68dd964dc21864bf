/*
 * Exercises the start-up conversion of a previous-year worksheet into the current year's file,
 * both for one file and for a whole Tables folder. Each test runs in its own
 * ScopedWorkingDirectory, writes byte-exact .grd inputs and compares byte-exact output, so the CR
 * LF counts and the column-by-column cell order are part of what is checked. convertWorksheetFile
 * reports through a Status and an optional converted flag. convertPreviousYearWorksheets returns
 * its failures as a list and writes the Conver2026Done.txt marker, after which later calls convert
 * nothing.
 */
#include "records/WorksheetConversion.h"
#include "support/ScopedWorkingDirectory.h"

#include <QDir>
#include <QTest>

namespace {

// A worksheet of the previous file year as that version wrote it: 3 columns
// (captions, 2024 taxpayer, 2024 spouse) and 4 rows, code page 1253, CR LF.
const QByteArray OldWorksheet(
    "3\r\n4\r\n"
    "\xC5\xF4\xEF\xF2 \xF5\xF0\xEF\xE2\xEF\xEB\xDE\xF2 \xE4\xDE\xEB\xF9\xF3\xE7\xF2\r\n" // Ετος υποβολής δήλωσης
    " \r\n \r\n"
    "\xC5\xE9\xF3\xEF\xE4\xDE\xEC\xE1\xF4\xE1\r\n"
    "_2024_\r\n\xD5\xF0\xFC\xF7\xF1\xE5\xEF\xF5\r\n\r\n1.234,56\r\n"
    "\r\n\xD3\xF5\xE6\xFD\xE3\xEF\xF5*\r\n\r\n-5,00\r\n");

// The expected result for OldWorksheet. The column count goes from 3 to 5 and the caption column
// stays first. The two new 2025 columns follow with empty amounts, and the old 2024 columns come
// last, unchanged. The new spouse heading is written without the trailing * that the old one
// carries.
const QByteArray ConvertedWorksheet("5\r\n4\r\n"
                                    "\xC5\xF4\xEF\xF2 \xF5\xF0\xEF\xE2\xEF\xEB\xDE\xF2 \xE4\xDE\xEB\xF9\xF3\xE7\xF2\r\n"
                                    " \r\n \r\n"
                                    "\xC5\xE9\xF3\xEF\xE4\xDE\xEC\xE1\xF4\xE1\r\n"
                                    "_2025_\r\n\xD5\xF0\xFC\xF7\xF1\xE5\xEF\xF5\r\n\r\n\r\n"
                                    "\r\n\xD3\xF5\xE6\xFD\xE3\xEF\xF5\r\n\r\n\r\n"
                                    "_2024_\r\n\xD5\xF0\xFC\xF7\xF1\xE5\xEF\xF5\r\n\r\n1.234,56\r\n"
                                    "\r\n\xD3\xF5\xE6\xFD\xE3\xEF\xF5*\r\n\r\n-5,00\r\n");

// Lists only the plain files of Tables, because QDir::Files leaves folders out. The names are
// sorted so that the comparisons do not depend on the order the file system returns.
QStringList tablesFiles()
{
    QStringList names = QDir(QStringLiteral("Tables")).entryList(QDir::Files);
    names.sort();
    return names;
}

} // namespace

class TestWorksheetConversion : public QObject
{
    Q_OBJECT

private slots:
    void addsTheNewYearAfterTheCaptions()
    {
        ScopedWorkingDirectory dir;
        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("old.grd"), OldWorksheet));
        bool converted = false;
        const Status status = WorksheetConversion::convertWorksheetFile(
            QStringLiteral("old.grd"), QStringLiteral("new.grd"), &converted);
        QVERIFY2(status.ok(), qPrintable(status.message()));
        // converted starts false, so this check proves that the call set it.
        QVERIFY(converted);
        QCOMPARE(ScopedWorkingDirectory::readFile(QStringLiteral("new.grd")), ConvertedWorksheet);
        // The source file must be left exactly as it was.
        QCOMPARE(ScopedWorkingDirectory::readFile(QStringLiteral("old.grd")), OldWorksheet);
    }

    void neverReplacesAnExistingTarget()
    {
        ScopedWorkingDirectory dir;
        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("old.grd"), OldWorksheet));
        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("new.grd"), "current year\r\n"));
        // converted starts true, so the later check proves the call cleared it on finding new.grd
        // already there, while still reporting success.
        bool converted = true;
        QVERIFY(
            WorksheetConversion::convertWorksheetFile(QStringLiteral("old.grd"), QStringLiteral("new.grd"), &converted)
                .ok());
        QVERIFY(!converted);
        QCOMPARE(ScopedWorkingDirectory::readFile(QStringLiteral("new.grd")), QByteArray("current year\r\n"));
    }

    void shortFileGivesEmptyCells()
    {
        ScopedWorkingDirectory dir;
        // Declares 2 columns and 2 rows but holds only one cell, a. The three missing cells come
        // out empty and the column count becomes 2 + 2 = 4. The old second column survives as two
        // empty cells at the end.
        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("old.grd"), "2\r\n2\r\na\r\n"));
        QVERIFY(WorksheetConversion::convertWorksheetFile(QStringLiteral("old.grd"), QStringLiteral("new.grd")).ok());
        QCOMPARE(ScopedWorkingDirectory::readFile(QStringLiteral("new.grd")),
            QByteArray("4\r\n2\r\na\r\n\r\n_2025_"
                       "\r\n\xD5\xF0\xFC\xF7\xF1\xE5\xEF\xF5\r\n\r\n\xD3\xF5\xE6\xFD\xE3\xEF\xF5\r\n\r\n\r\n"));
    }

    void convertsEveryPreviousYearFileOnce()
    {
        ScopedWorkingDirectory dir;
        // Only the _2025 files are converted here. 090000045 gets a new _2026, while 094019245
        // keeps its existing _2026 untouched. The _2024 file and the .cst record are left alone,
        // and none of this counts as a failure.
        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("Tables/090000045_2025.grd"), OldWorksheet));
        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("Tables/094019245_2025.grd"), OldWorksheet));
        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("Tables/094019245_2026.grd"), "kept\r\n"));
        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("Tables/100000003_2024.grd"), OldWorksheet));
        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("Tables/090000045.cst"), "#@1\r\n"));

        QCOMPARE(WorksheetConversion::convertPreviousYearWorksheets(), QStringList());
        QCOMPARE(tablesFiles(),
            (QStringList { "090000045.cst", "090000045_2025.grd", "090000045_2026.grd", "094019245_2025.grd",
                "094019245_2026.grd", "100000003_2024.grd", "Conver2026Done.txt" }));
        QCOMPARE(ScopedWorkingDirectory::readFile(QStringLiteral("Tables/090000045_2026.grd")), ConvertedWorksheet);
        QCOMPARE(ScopedWorkingDirectory::readFile(QStringLiteral("Tables/094019245_2026.grd")), QByteArray("kept\r\n"));
        // The marker holds OK followed by CR LF.
        QCOMPARE(ScopedWorkingDirectory::readFile(QStringLiteral("Tables/Conver2026Done.txt")), QByteArray("OK\r\n"));

        // Later start-ups convert nothing, even new previous-year files.
        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("Tables/111111111_2025.grd"), OldWorksheet));
        QCOMPARE(WorksheetConversion::convertPreviousYearWorksheets(), QStringList());
        // With the marker already there, the new _2025 file gets no _2026 counterpart.
        QVERIFY(!QFile::exists(QStringLiteral("Tables/111111111_2026.grd")));
    }

    // A listed name starting with ":" is converted inside the folder, not taken for a
    // Qt resource or a file of the working folder.
    void nameLikeAResourcePathIsConvertedInTheFolder()
    {
        ScopedWorkingDirectory dir;
        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("Tables/:090000045_2025.grd"), OldWorksheet));
        QCOMPARE(WorksheetConversion::convertPreviousYearWorksheets(), QStringList());
        QCOMPARE(ScopedWorkingDirectory::readFile(QStringLiteral("Tables/:090000045_2026.grd")), ConvertedWorksheet);
        // Checked relative to the working folder, to show that nothing was written outside Tables.
        QVERIFY(!QFile::exists(QStringLiteral("./:090000045_2026.grd")));
    }

    void markerIsWrittenAlsoWhenNothingIsConverted()
    {
        ScopedWorkingDirectory dir;
        // An empty Tables folder still ends up holding the marker, as its only file.
        QVERIFY(QDir().mkpath(QStringLiteral("Tables")));
        QCOMPARE(WorksheetConversion::convertPreviousYearWorksheets(), QStringList());
        QCOMPARE(tablesFiles(), QStringList { QStringLiteral("Conver2026Done.txt") });
    }

    void missingFolderDoesNothing()
    {
        ScopedWorkingDirectory dir;
        QCOMPARE(WorksheetConversion::convertPreviousYearWorksheets(), QStringList());
        // When Tables is missing, neither the folder nor a marker is created.
        QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    }

    void withoutColumnsOrRowsTheNewYearKeepsItsHeadings_data()
    {
        QTest::addColumn<QByteArray>("old");
        QTest::addColumn<QByteArray>("converted");
        // The two 2025 heading cells, rows 0 and 1 of column 1 and then of column 2. They carry no
        // amount cells because the converted sheet here has only 2 rows.
        const QByteArray headings("_2025_\r\n\xD5\xF0\xFC\xF7\xF1\xE5\xEF\xF5\r\n\r\n\xD3\xF5\xE6\xFD\xE3\xEF\xF5\r\n");
        // With 0 columns the result still gets one caption column, of empty cells, before the two
        // new ones, so the count is 1 + 2 = 3.
        QTest::newRow("no columns") << QByteArray("0\r\n2\r\n") << "3\r\n2\r\n\r\n\r\n" + headings;
        // A row count of 0 is raised to 2, enough to hold both heading rows of the new year.
        QTest::newRow("no columns, no rows") << QByteArray("0\r\n0\r\n") << "3\r\n2\r\n\r\n\r\n" + headings;
        // One column and one row: cap is kept, the row count goes from 1 to 2, and the caption
        // column gets an empty second cell.
        QTest::newRow("one row") << QByteArray("1\r\n1\r\ncap\r\n") << "3\r\n2\r\ncap\r\n\r\n" + headings;
    }

    void withoutColumnsOrRowsTheNewYearKeepsItsHeadings()
    {
        QFETCH(QByteArray, old);
        QFETCH(QByteArray, converted);
        ScopedWorkingDirectory dir;
        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("old.grd"), old));
        const Status status
            = WorksheetConversion::convertWorksheetFile(QStringLiteral("old.grd"), QStringLiteral("new.grd"));
        QVERIFY2(status.ok(), qPrintable(status.message()));
        QCOMPARE(ScopedWorkingDirectory::readFile(QStringLiteral("new.grd")), converted);
    }

    void unreadableFileIsReportedAndTheOthersConverted_data()
    {
        QTest::addColumn<QByteArray>("damaged");
        QTest::newRow("not a worksheet") << QByteArray("not a worksheet\r\n");
        // Column counts of 2000000 and row counts of 10000000 must both be refused.
        QTest::newRow("millions of columns") << QByteArray("2000000\r\n5\r\n");
        QTest::newRow("ten million rows") << QByteArray("1\r\n10000000\r\n");
        // 71 columns is more than the 1 + 2 × 34 = 69 of a sheet covering 1991..2024.
        QTest::newRow("a year wider than 1991..2024") << QByteArray("71\r\n40\r\n");
        // 41 rows with only 3 columns must fail on the row count alone.
        QTest::newRow("more rows than a worksheet") << QByteArray("3\r\n41\r\n");
    }

    // A damaged file never stops the start-up: it is reported, the rest converted,
    // the marker written.
    void unreadableFileIsReportedAndTheOthersConverted()
    {
        QFETCH(QByteArray, damaged);
        ScopedWorkingDirectory dir;
        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("Tables/090000045_2025.grd"), damaged));
        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("Tables/094019245_2025.grd"), OldWorksheet));
        // A folder with a worksheet name is no file: it is passed over.
        QVERIFY(QDir().mkpath(QStringLiteral("Tables/100000003_2025.grd")));
        const QStringList failures = WorksheetConversion::convertPreviousYearWorksheets();
        // Exactly one failure is reported: the folder named like a worksheet adds none.
        QCOMPARE(failures.size(), 1);
        // The failure text must name the file; if this check fails, the text is printed too.
        QVERIFY2(failures.at(0).contains(QStringLiteral("090000045_2025.grd")), qPrintable(failures.at(0)));
        QCOMPARE(ScopedWorkingDirectory::readFile(QStringLiteral("Tables/094019245_2026.grd")), ConvertedWorksheet);
        // No target file is left behind for the damaged source.
        QVERIFY(!QFile::exists(QStringLiteral("Tables/090000045_2026.grd")));
        QVERIFY(QFile::exists(QStringLiteral("Tables/Conver2026Done.txt")));
    }
};

// Builds a main that runs the slots under a non-GUI application, since no widgets are used here.
QTEST_GUILESS_MAIN(TestWorksheetConversion)
#include "TestWorksheetConversion.moc"
