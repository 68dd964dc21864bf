/*
 * Tests GridFile, which stores a TextGrid as CRLF-ended lines in code page 1253: the column count,
 * the row count, then every cell column by column. load reads the counts and refuses counts it
 * can't read or that far exceed what the file holds. Otherwise it resizes the grid and fills it;
 * on refusal or a missing file the grid is left untouched. save refuses any cell holding a line
 * break, and a failed write keeps the previous file. fillOld marks every cell, so the checks can
 * tell which cells a load overwrote.
 */
#include "records/GridFile.h"
#include "support/ScopedWorkingDirectory.h"
#include "worksheet/TextGrid.h"

#include <QDir>
#include <QTest>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

using Cell = std::tuple<int, int, QString>;

// Every cell of a cols x rows grid holds "old c,r".
void fillOld(TextGrid &grid)
{
    for (int c = 0; c < grid.colCount(); ++c)
        for (int r = 0; r < grid.rowCount(); ++r)
            grid.setCell(c, r, QStringLiteral("old %1,%2").arg(c).arg(r));
}

} // namespace

// Each test that touches the disk runs in its own ScopedWorkingDirectory, so the relative file
// names never collide.
class TestGridFile : public QObject
{
    Q_OBJECT

private slots:
    void writesColumnByColumn_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<Cell>>("cells");
        QTest::addColumn<QByteArray>("bytes");

        // a is at (0,0), b at (1,0), c at (0,1) and d at (1,1). Writing column 0 first gives a and
        // c, then b and d.
        QTest::newRow("2x2: a b / c d") << 2 << 2
                                        << QList<Cell> { { 0, 0, "a" }, { 1, 0, "b" }, { 0, 1, "c" }, { 1, 1, "d" } }
                                        << QByteArray("2\r\n2\r\na\r\nc\r\nb\r\nd\r\n");
        // A 2 by 3 grid with x at column 1, row 1. Column 0 gives three empty lines, then column 1
        // gives an empty line, x and an empty line.
        QTest::newRow("empty cells are empty lines")
            << 2 << 3 << QList<Cell> { { 1, 1, "x" } } << QByteArray("2\r\n3\r\n\r\n\r\n\r\n\r\nx\r\n\r\n");
        // Non-ASCII cell text is written as single bytes of code page 1253, one byte per letter.
        QTest::newRow("greek in code page 1253")
            << 1 << 2 << QList<Cell> { { 0, 0, "_2025_" }, { 0, 1, "Υπόχρεου" } }
            << QByteArray("1\r\n2\r\n_2025_\r\n\xD5\xF0\xFC\xF7\xF1\xE5\xEF\xF5\r\n");
        // An empty grid still writes both count lines.
        QTest::newRow("no cells") << 0 << 0 << QList<Cell> {} << QByteArray("0\r\n0\r\n");
    }

    void writesColumnByColumn()
    {
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(QList<Cell>, cells);
        QFETCH(QByteArray, bytes);
        TextGrid grid(columns, rows);
        for (const auto &[c, r, text] : cells)
            grid.setCell(c, r, text);
        // The bytes are compared both in memory and after save, so save writes exactly what
        // serialize returns.
        QCOMPARE(GridFile::serialize(grid), bytes);

        ScopedWorkingDirectory dir;
        QVERIFY(dir.isValid());
        QVERIFY(GridFile::save(grid, QStringLiteral("grid.grd")).ok());
        QCOMPARE(ScopedWorkingDirectory::readFile(QStringLiteral("grid.grd")), bytes);
    }

    void worksheetSizedFileHasTwoPlusCTimesRLines()
    {
        TextGrid grid(53, 40);
        grid.setCell(0, 0, QStringLiteral("Έτος υποβολής δήλωσης"));
        grid.setCell(52, 39, QStringLiteral("1.234,56"));
        const QByteArray bytes = GridFile::serialize(grid);
        // 2 + 53 × 40 = 2122 line ends. The equal count of bare line feeds shows that each one is
        // preceded by a carriage return.
        QCOMPARE(bytes.count("\r\n"), 2 + 53 * 40);
        QCOMPARE(bytes.count('\n'), 2 + 53 * 40);
        QVERIFY(bytes.startsWith("53\r\n40\r\n"));
        QVERIFY(bytes.endsWith("1.234,56\r\n"));
    }

    void saveThenLoadRestoresEveryCell()
    {
        ScopedWorkingDirectory dir;
        TextGrid saved(5, 40);
        fillOld(saved);
        saved.setCell(0, 0, QStringLiteral("Έτος υποβολής δήλωσης"));
        // An empty cell in the middle must round-trip as an empty line.
        saved.setCell(3, 7, QString());
        saved.setCell(4, 1, QStringLiteral("Συζύγου*"));
        QVERIFY(GridFile::save(saved, QStringLiteral("w.grd")).ok());

        // The grid starts wider than the file: load sets the column count to the file's 5, and the
        // rows stay 40.
        TextGrid loaded(20, 40);
        QVERIFY(GridFile::load(QStringLiteral("w.grd"), loaded).ok());
        QCOMPARE(loaded.colCount(), 5);
        QCOMPARE(loaded.rowCount(), 40);
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 40; ++r)
                QCOMPARE(loaded.cell(c, r), saved.cell(c, r));
        // Saving the loaded grid again gives identical bytes.
        QVERIFY(GridFile::save(loaded, QStringLiteral("again.grd")).ok());
        QCOMPARE(ScopedWorkingDirectory::readFile(QStringLiteral("again.grd")),
            ScopedWorkingDirectory::readFile(QStringLiteral("w.grd")));
    }

    void loadingRules_data()
    {
        QTest::addColumn<int>("gridColumns");
        QTest::addColumn<int>("gridRows");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<Cell>>("expected");

        // A file of 1 column and 3 rows goes into a 2 by 1 grid: the columns become 1 and the rows
        // rise to 3.
        QTest::newRow("more rows in the file raise the row count")
            << 2 << 1 << QByteArray("1\r\n3\r\na\r\nb\r\nc\r\n") << 1 << 3
            << QList<Cell> { { 0, 0, "a" }, { 0, 1, "b" }, { 0, 2, "c" } };
        // A 2 by 2 file goes into a 2 by 4 grid. The row count stays 4 and rows 2 and 3 keep their
        // old text, so the rows become the larger of the file's and the grid's.
        QTest::newRow("further rows of a taller grid keep their texts")
            << 2 << 4 << QByteArray("2\r\n2\r\na\r\nc\r\nb\r\nd\r\n") << 2 << 4
            << QList<Cell> { { 0, 0, "a" }, { 0, 1, "c" }, { 0, 2, "old 0,2" }, { 0, 3, "old 0,3" }, { 1, 0, "b" },
                   { 1, 1, "d" }, { 1, 2, "old 1,2" }, { 1, 3, "old 1,3" } };
        // The column count drops to 1, and reading cells past the new width gives empty text.
        QTest::newRow("fewer columns cut the grid")
            << 4 << 2 << QByteArray("1\r\n2\r\nx\r\ny\r\n") << 1 << 2
            << QList<Cell> { { 0, 0, "x" }, { 0, 1, "y" }, { 1, 0, "" }, { 3, 1, "" } };
        QTest::newRow("more columns are added, then filled")
            << 1 << 2 << QByteArray("3\r\n2\r\na\r\nb\r\nc\r\nd\r\ne\r\nf\r\n") << 3 << 2
            << QList<Cell> { { 0, 0, "a" }, { 0, 1, "b" }, { 1, 0, "c" }, { 1, 1, "d" }, { 2, 0, "e" }, { 2, 1, "f" } };
        // The last line has no line end, yet b is still read. Cell (1,1) has no line and is left
        // empty rather than old.
        QTest::newRow("a file cut short leaves the remaining cells empty")
            << 2 << 2 << QByteArray("2\r\n2\r\na\r\nc\r\nb") << 2 << 2
            << QList<Cell> { { 0, 0, "a" }, { 0, 1, "c" }, { 1, 0, "b" }, { 1, 1, "" } };
        QTest::newRow("only the counts") << 2 << 2 << QByteArray("2\r\n2\r\n") << 2 << 2
                                         << QList<Cell> { { 0, 0, "" }, { 0, 1, "" }, { 1, 0, "" }, { 1, 1, "" } };
        QTest::newRow("extra lines at the end are ignored")
            << 1 << 1 << QByteArray("1\r\n1\r\na\r\nsurplus\r\nmore\r\n") << 1 << 1 << QList<Cell> { { 0, 0, "a" } };
        // Count lines may begin with blanks and may go on after a blank: "  2 columns" reads as 2
        // and "\t1 " reads as 1.
        QTest::newRow("count lines: blanks before, anything after a blank")
            << 1 << 1 << QByteArray("  2 columns\r\n\t1 \r\na\r\nb\r\n") << 2 << 1
            << QList<Cell> { { 0, 0, "a" }, { 1, 0, "b" } };
        QTest::newRow("lines ended by LF alone read the same")
            << 1 << 1 << QByteArray("1\n2\n\xE1\n\xE2\n") << 1 << 2 << QList<Cell> { { 0, 0, "α" }, { 0, 1, "β" } };
        QTest::newRow("greek bytes and empty lines inside")
            << 1 << 1 << QByteArray("1\r\n3\r\n\xD3\xF5\xE6\xFD\xE3\xEF\xF5*\r\n\r\n1.234,56\r\n") << 1 << 3
            << QList<Cell> { { 0, 0, "Συζύγου*" }, { 0, 1, "" }, { 0, 2, "1.234,56" } };
    }

    void loadingRules()
    {
        QFETCH(int, gridColumns);
        QFETCH(int, gridRows);
        QFETCH(QByteArray, file);
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(QList<Cell>, expected);

        ScopedWorkingDirectory dir;
        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("in.grd"), file));
        TextGrid grid(gridColumns, gridRows);
        // Every cell starts as "old c,r", so the expected cells show which ones were overwritten
        // or cleared.
        fillOld(grid);
        const Status status = GridFile::load(QStringLiteral("in.grd"), grid);
        QVERIFY2(status.ok(), qPrintable(status.message()));
        QCOMPARE(grid.colCount(), columns);
        QCOMPARE(grid.rowCount(), rows);
        for (const auto &[c, r, text] : expected)
            QCOMPARE(grid.cell(c, r), text);
    }

    void missingFileChangesNothing()
    {
        ScopedWorkingDirectory dir;
        TextGrid grid(3, 2);
        fillOld(grid);
        // A missing file is no error and leaves the grid unchanged.
        QVERIFY(GridFile::load(QStringLiteral("Tables/none.grd"), grid).ok());
        QCOMPARE(grid.colCount(), 3);
        QCOMPARE(grid.rowCount(), 2);
        QCOMPARE(grid.cell(2, 1), QStringLiteral("old 2,1"));
    }

    void refusesAFileThatIsNoGrid_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty file") << QByteArray() << "η γραμμή 1 δεν είναι αριθμός στηλών";
        QTest::newRow("text first") << QByteArray("abc\r\n2\r\n") << "η γραμμή 1 δεν είναι αριθμός στηλών";
        QTest::newRow("digits then letters") << QByteArray("12abc\r\n2\r\n") << "η γραμμή 1 δεν είναι αριθμός στηλών";
        QTest::newRow("negative count") << QByteArray("-1\r\n2\r\n") << "η γραμμή 1 δεν είναι αριθμός στηλών";
        QTest::newRow("no second line") << QByteArray("2\r\n") << "η γραμμή 2 δεν είναι αριθμός γραμμών";
        QTest::newRow("second line text") << QByteArray("2\r\nx\r\n") << "η γραμμή 2 δεν είναι αριθμός γραμμών";
        QTest::newRow("count beyond 32 bits")
            << QByteArray("2147483648\r\n1\r\n") << "η γραμμή 1 δεν είναι αριθμός στηλών";
        // Readable counts are still refused when the grid they claim is far larger than the file.
        // Examples are 2000000 columns by 5 rows from 17 bytes, or 1000 × 1000 cells with only two
        // cell lines.
        QTest::newRow("millions of columns in 17 bytes")
            << QByteArray("2000000\r\n5\r\n") << "πολύ περισσότερες από όσες περιέχει";
        QTest::newRow("ten million rows in 13 bytes")
            << QByteArray("1\r\n10000000\r\n") << "πολύ περισσότερες από όσες περιέχει";
        QTest::newRow("many rows, no columns")
            << QByteArray("0\r\n2000000000\r\n") << "πολύ περισσότερες από όσες περιέχει";
        QTest::newRow("a million cells in a few lines")
            << QByteArray("1000\r\n1000\r\na\r\nb\r\n") << "πολύ περισσότερες από όσες περιέχει";
    }

    void refusesAFileThatIsNoGrid()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        ScopedWorkingDirectory dir;
        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("bad.grd"), file));
        TextGrid grid(2, 2);
        fillOld(grid);
        const Status status = GridFile::load(QStringLiteral("bad.grd"), grid);
        QVERIFY(!status.ok());
        QVERIFY2(status.message().contains(message), qPrintable(status.message()));
        // The message names the file as well as the reason.
        QVERIFY(status.message().contains(QStringLiteral("bad.grd")));
        // Nothing was read into the grid.
        QCOMPARE(grid.colCount(), 2);
        QCOMPARE(grid.cell(1, 1), QStringLiteral("old 1,1"));
    }

    // A file may be cut short by up to the allowance and still load.
    void aFileCutShortWithinTheAllowanceLoads()
    {
        TextGrid grid;
        // 64 × 64 = 4096 cells and not a single cell line, yet it loads. A shortfall of this size
        // is within the allowance, unlike those in refusesAFileThatIsNoGrid.
        QVERIFY(GridFile::deserialize("64\r\n64\r\n", grid).ok());
        QCOMPARE(grid.colCount(), 64);
        QCOMPARE(grid.rowCount(), 64);
    }

    void worksheetLimits_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("accepted");
        // worksheetLimits caps the counts at 71 columns and 40 rows. 71 by 40 loads even with no
        // cells, while one more in either count is refused.
        QTest::newRow("the widest worksheet, cut short") << QByteArray("71\r\n40\r\n") << true;
        QTest::newRow("one column more") << QByteArray("72\r\n40\r\n") << false;
        QTest::newRow("one row more") << QByteArray("71\r\n41\r\n") << false;
        QTest::newRow("damaged counts") << QByteArray("2000000\r\n5\r\n") << false;
        QTest::newRow("ten million rows") << QByteArray("1\r\n10000000\r\n") << false;
    }

    void worksheetLimits()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, accepted);
        ScopedWorkingDirectory dir;
        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("w.grd"), file));
        TextGrid grid(3, 40);
        fillOld(grid);
        // A refused file leaves the 3 by 40 grid and its old text as before. The message names the
        // file and says it wasn't read.
        const Status status = GridFile::load(QStringLiteral("w.grd"), grid, GridFile::worksheetLimits());
        QCOMPARE(status.ok(), accepted);
        if (accepted) {
            QCOMPARE(grid.colCount(), 71);
            return;
        }
        QVERIFY2(status.message().contains(QStringLiteral("w.grd"))
                && status.message().contains(QStringLiteral("δεν διαβάστηκε")),
            qPrintable(status.message()));
        QCOMPARE(grid.colCount(), 3);
        QCOMPARE(grid.rowCount(), 40);
        QCOMPARE(grid.cell(2, 39), QStringLiteral("old 2,39"));
    }

    // A line break in a cell would push every later cell one line down in the file,
    // for good: the save is refused and the file stays as it was.
    void cellWithALineBreakIsNeverWritten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("spreadsheet copy") << QStringLiteral("2500\r\n");
        QTest::newRow("line feed") << QStringLiteral("25\n00");
        QTest::newRow("carriage return at the end") << QStringLiteral("2500\r");
    }

    void cellWithALineBreakIsNeverWritten()
    {
        QFETCH(QString, text);
        ScopedWorkingDirectory dir;
        const QByteArray previous("1\r\n1\r\nprevious\r\n");
        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("w.grd"), previous));
        TextGrid grid(3, 4);
        // Column 2, row 1; the expected message quotes these same numbers.
        grid.setCell(2, 1, text);
        const Status status = GridFile::save(grid, QStringLiteral("w.grd"));
        QVERIFY(!status.ok());
        QVERIFY2(status.message().contains(QStringLiteral("στήλης 2, γραμμής 1")), qPrintable(status.message()));
        QVERIFY(status.message().contains(QStringLiteral("w.grd")));
        // The refused save leaves the previous file unchanged, byte for byte.
        QCOMPARE(ScopedWorkingDirectory::readFile(QStringLiteral("w.grd")), previous);
        // checkWritable gives the same verdict without writing anything.
        QVERIFY(!GridFile::checkWritable(grid).ok());
        // Without the break the same grid is saved.
        grid.setCell(2, 1, QStringLiteral("2500"));
        QVERIFY(GridFile::save(grid, QStringLiteral("w.grd")).ok());
    }

    void controlCharactersInAFileLineLeaveTheCell()
    {
        TextGrid grid;
        // A lone carriage return inside a line becomes a space, and the tab and the 0x01 byte are
        // gone. So no cell read this way can hold a line break.
        QVERIFY(GridFile::deserialize(QByteArray("1\r\n3\r\n25\r00\r\n\t12\r\n1\x01\r\n"), grid).ok());
        QCOMPARE(grid.cell(0, 0), QStringLiteral("25 00"));
        QCOMPARE(grid.cell(0, 1), QStringLiteral("12"));
        QCOMPARE(grid.cell(0, 2), QStringLiteral("1"));
        // What was read can always be written again.
        QVERIFY(GridFile::checkWritable(grid).ok());
    }

    void saveIntoAMissingFolderSaysSo()
    {
        ScopedWorkingDirectory dir;
        TextGrid grid(1, 1);
        // The fresh working directory has no Tables folder.
        const Status status = GridFile::save(grid, QStringLiteral("Tables/x.grd"));
        QVERIFY(!status.ok());
        QVERIFY(status.message().contains(QStringLiteral("Tables/x.grd")));
    }

    void failedSaveLeavesThePreviousFile()
    {
#ifndef Q_OS_LINUX
        QSKIP("needs a file size limit");
#else
        ScopedWorkingDirectory dir;
        const QByteArray previous("1\r\n1\r\nprevious\r\n");
        QVERIFY(ScopedWorkingDirectory::writeFile(QStringLiteral("w.grd"), previous));
        TextGrid big(40, 400);
        fillOld(big);

        // The disk "fills" after 4 KiB: every write beyond it fails.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit old {};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit small = old;
        // 40 × 400 = 16000 cells of at least seven bytes each, far beyond 4096.
        small.rlim_cur = 4096;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        const Status status = GridFile::save(big, QStringLiteral("w.grd"));
        // Restored before any check, so a failing check can't leave the limit in place for later
        // tests.
        setrlimit(RLIMIT_FSIZE, &old);

        QVERIFY(!status.ok());
        QVERIFY2(status.message().contains(QStringLiteral("ανέπαφο")), qPrintable(status.message()));
        QCOMPARE(ScopedWorkingDirectory::readFile(QStringLiteral("w.grd")), previous);
        // Only w.grd is present, so the failed save left no other file behind.
        QCOMPARE(QDir().entryList(QDir::Files), QStringList { QStringLiteral("w.grd") });
#endif
    }
};

QTEST_GUILESS_MAIN(TestGridFile)
#include "TestGridFile.moc"
