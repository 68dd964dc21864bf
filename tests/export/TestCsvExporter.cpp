/*
 * Checks the worksheet's CSV export byte for byte, along with the file export built on it.
 * CsvExporter::serialize and write turn a TextGrid and an ExportHeader into code page 1253 text
 * with CRLF line ends: five header lines, then one line per worksheet row. WorksheetExport::toCsv
 * names the file Tables/<AFM>_<year tag>.csv, writes it and hands its absolute path to an injected
 * opener. Each test runs with a fresh temporary folder as the working directory, because the
 * export path is relative to it. The opener only records the path it gets and returns the result
 * the test has chosen.
 */
#include "export/CsvExporter.h"
#include "export/ExportFileName.h"
#include "export/WorksheetExport.h"
#include "records/Codepage1253.h"
#include "support/WorksheetGridFixture.h"
#include "worksheet/TextGrid.h"
#include "worksheet/WorksheetLayout.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Header used by most tests; its AFM gives the file name 123456789_2026.csv in the export tests.
const ExportHeader Taxpayer { QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΙΩΡΓΟΣ"), QStringLiteral("123456789") };

// Splits on LF only, so each line keeps its CR. The empty piece after a final LF is dropped:
// "a\r\nb\r\n" gives "a\r" and "b\r", while "a\r\nb" keeps "b" without a CR.
QList<QByteArray> linesOf(const QByteArray &bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// A file that cannot be opened reads as an empty array, so a missing file compares unequal to any
// nonempty expected content.
QByteArray readFile(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestCsvExporter : public QObject
{
    Q_OBJECT

private slots:
    // The working directory is switched before each test so the relative Tables folder lands in
    // the temporary folder. The opener log is cleared and the opener set to succeed unless a test
    // says otherwise.
    void init()
    {
        m_previous = QDir::currentPath();
        m_work.reset(new QTemporaryDir);
        QVERIFY(QDir::setCurrent(m_work->path()));
        m_opened.clear();
        m_openResult = true;
    }

    // The old working directory is restored before the temporary folder is removed, so the process
    // is not left inside a deleted folder.
    void cleanup()
    {
        QDir::setCurrent(m_previous);
        m_work.reset();
    }

    // With first year 2026 the expected output has no year columns, so each row line is just its
    // caption and one separator.
    void captionColumnAloneIsByteExact()
    {
        TextGrid grid;
        fillEmptyWorksheet(grid, 2026);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(CsvExporter::write(grid, Taxpayer, &buffer));

        // "Υποχρεος : " and "Α.Φ.Μ. : " in code page 1253, four separators between them.
        QByteArray expected = QByteArray::fromHex("d5f0eff7f1e5eff2203a20") + Codepage1253::encode(Taxpayer.name)
            + ";;;;" + QByteArray::fromHex("c12ed62ecc2e203a20") + "123456789\r\n";
        expected += Codepage1253::encode(QStringLiteral("ΠΙΝΑΚΑΣ ΑΝΑΛΩΣΗΣ ΚΕΦΑΛΑΙΟΥ ΠΡΟΗΓΟΥΜΕΝΩΝ ΕΤΩΝ")) + "\r\n";
        // Three empty lines follow the title. With the name line and the title they make five
        // header lines, and the 34 row lines bring the total to 39.
        expected += "\r\n\r\n\r\n";
        // Each caption is followed by a separator even though no data column follows it here.
        for (int row = 0; row < 34; ++row)
            expected += Codepage1253::encode(WorksheetLayout::rowCaptions().at(row)) + ";\r\n";
        QCOMPARE(buffer.data(), expected);
        QCOMPARE(linesOf(buffer.data()).size(), 39);
    }

    // Each year adds two columns, so a row line has one separator after the caption plus two per
    // year. 2003..2025 is 23 years, 1 + 2 × 23 = 47; 2000..2025 gives 1 + 2 × 26 = 53; 1991..2025
    // gives 1 + 2 × 35 = 71.
    void everyRowLineHoldsOneSeparatorPerColumn_data()
    {
        QTest::addColumn<int>("firstYear");
        QTest::addColumn<int>("separators");
        QTest::newRow("2003..2025") << 2003 << 47;
        QTest::newRow("2000..2025") << 2000 << 53;
        QTest::newRow("1991..2025") << 1991 << 71;
    }

    void everyRowLineHoldsOneSeparatorPerColumn()
    {
        QFETCH(int, firstYear);
        QFETCH(int, separators);
        TextGrid grid;
        fillEmptyWorksheet(grid, firstYear);
        const QList<QByteArray> lines = linesOf(CsvExporter::serialize(grid, Taxpayer));
        QCOMPARE(lines.size(), 39);
        // Each of the 39 lines, header lines included, ends in CR before the LF it was split on.
        for (const QByteArray &line : lines)
            QVERIFY2(line.endsWith('\r'), line.constData());
        // Lines at index 5 through 38 are the 34 worksheet rows, and each ends with a separator
        // right before the CR.
        for (int i = 5; i < 39; ++i) {
            QCOMPARE(lines.at(i).count(';'), separators);
            QVERIFY(lines.at(i).endsWith(";\r"));
        }
        // The first row line is the year header. Years run newest first, each written as _YYYY_
        // and two separators, and the older groups appear only when the first year reaches back to
        // them.
        QCOMPARE(lines.at(5),
            Codepage1253::encode(QStringLiteral("Έτος υποβολής δήλωσης;_2025_;;_2024_;;")
                + QStringLiteral("_2023_;;_2022_;;_2021_;;_2020_;;_2019_;;_2018_;;")
                + QStringLiteral("_2017_;;_2016_;;_2015_;;_2014_;;_2013_;;_2012_;;")
                + QStringLiteral("_2011_;;_2010_;;_2009_;;_2008_;;_2007_;;_2006_;;")
                + QStringLiteral("_2005_;;_2004_;;_2003_;;")
                + QString(firstYear < 2003 ? QStringLiteral("_2002_;;_2001_;;_2000_;;") : QString())
                + QString(firstYear < 2000
                        ? QStringLiteral("_1999_;;_1998_;;_1997_;;_1996_;;_1995_;;_1994_;;_1993_;;_1992_;;_1991_;;")
                        : QString())
                + QStringLiteral("\r")));
    }

    // Cells go out exactly as typed: no quoting, no reformatting of numbers and no escaping of a
    // typed semicolon.
    void cellsAreWrittenAsTheGridHoldsThem()
    {
        TextGrid grid;
        fillEmptyWorksheet(grid, 2024);
        grid.setCell(1, 3, QStringLiteral("1.234,56"));
        grid.setCell(2, 3, QStringLiteral("a;b"));
        grid.setCell(3, 33, QStringLiteral("-2.900,00"));
        grid.setCell(4, 1, QStringLiteral("Συζύγου*"));
        // Rows 34 and 39 lie past the 34 exported rows, so these texts must appear nowhere in the
        // output.
        grid.setCell(1, 34, QStringLiteral("not exported"));
        grid.setCell(1, 39, QStringLiteral("not exported"));
        const QByteArray bytes = CsvExporter::serialize(grid, Taxpayer);
        const QList<QByteArray> lines = linesOf(bytes);
        QCOMPARE(lines.size(), 39);
        // The typed separator shifts the fields that follow it.
        QCOMPARE(lines.at(8), Codepage1253::encode(QStringLiteral("Εισοδήματα που φορολογήθηκαν;1.234,56;a;b;;;\r")));
        // Row 1 holds the sub-column labels; column 4 was overwritten, so the last label carries
        // the asterisk.
        QCOMPARE(lines.at(6), Codepage1253::encode(QStringLiteral(" ;Υπόχρεου;Συζύγου;Υπόχρεου;Συζύγου*;\r")));
        QCOMPARE(lines.at(38),
            Codepage1253::encode(QStringLiteral("Τ ε λ ι κ ό   Δ ι α θ έ σ ι μ ο   Υ π ό λ ο ι π ο;;;-2.900,00;;\r")));
        QVERIFY(!bytes.contains("not exported"));
    }

    // A default header leaves both labels bare, yet the four separators between them remain. The
    // empty header lines stay a lone CR.
    void emptyNameAndAfmGiveBareLabels()
    {
        TextGrid grid;
        fillEmptyWorksheet(grid, 2025);
        const QList<QByteArray> lines = linesOf(CsvExporter::serialize(grid, ExportHeader {}));
        QCOMPARE(lines.at(0), Codepage1253::encode(QStringLiteral("Υποχρεος : ;;;;Α.Φ.Μ. : \r")));
        QCOMPARE(lines.at(2), QByteArray("\r"));
        QCOMPARE(lines.at(4), QByteArray("\r"));
    }

    // The buffer is never opened, so write must report failure, and its message names CSV.
    void aClosedDeviceIsAnError()
    {
        TextGrid grid;
        fillEmptyWorksheet(grid, 2025);
        QBuffer buffer;
        const Status status = CsvExporter::write(grid, Taxpayer, &buffer);
        QVERIFY(!status);
        QVERIFY(status.message().contains(QStringLiteral("CSV")));
    }

    // The Tables folder is made beforehand; the missing-folder test shows toCsv does not create
    // it.
    void exportWritesTablesFileAndOpensIt()
    {
        QVERIFY(QDir().mkdir(QStringLiteral("Tables")));
        TextGrid grid;
        fillEmptyWorksheet(grid, 2003);
        grid.setCell(1, 3, QStringLiteral("10,00"));
        QString written;
        // The year tag comes from the caller, not from the grid: the grid starts at 2003, yet the
        // name ends in _2026.
        QVERIFY(WorksheetExport::toCsv(grid, Taxpayer, QStringLiteral("2026"), opener(), &written));

        // written receives the absolute path, and the same path goes once to the opener.
        const QString expected = QDir::current().absoluteFilePath(QStringLiteral("Tables/123456789_2026.csv"));
        QCOMPARE(written, expected);
        QCOMPARE(m_opened, QStringList { expected });
        // The file holds exactly what serialize returns, nothing added or removed.
        QCOMPARE(readFile(expected), CsvExporter::serialize(grid, Taxpayer));

        // A second export replaces the first.
        grid.setCell(1, 3, QStringLiteral("20,00"));
        QVERIFY(WorksheetExport::toCsv(grid, Taxpayer, QStringLiteral("2026"), opener()));
        QCOMPARE(readFile(expected), CsvExporter::serialize(grid, Taxpayer));
        // Only one file is left, so replacing the export leaves no second copy beside it.
        QCOMPARE(QDir(QStringLiteral("Tables")).entryList(QDir::Files),
            QStringList { QStringLiteral("123456789_2026.csv") });
    }

    // An empty AFM still makes a name: "Tables/" + "" + "_2026.csv" gives Tables/_2026.csv.
    void emptyAfmGivesUnderscoreName()
    {
        QVERIFY(QDir().mkdir(QStringLiteral("Tables")));
        TextGrid grid;
        fillEmptyWorksheet(grid, 2025);
        QVERIFY(WorksheetExport::toCsv(
            grid, ExportHeader { QStringLiteral("Χ"), QString() }, QStringLiteral("2026"), opener()));
        QVERIFY(QFile::exists(QStringLiteral("Tables/_2026.csv")));
    }

    // Without Tables the export fails with a message saying, in Greek, that it does not exist, and
    // naming the intended file. The folder is not made and the opener is not called.
    void missingTablesFolderIsReportedAndNotCreated()
    {
        TextGrid grid;
        fillEmptyWorksheet(grid, 2025);
        const Status status = WorksheetExport::toCsv(grid, Taxpayer, QStringLiteral("2026"), opener());
        QVERIFY(!status);
        QVERIFY2(status.message().contains(QStringLiteral("δεν υπάρχει")), qPrintable(status.message()));
        QVERIFY(status.message().contains(QStringLiteral("123456789_2026.csv")));
        QVERIFY(!QFileInfo::exists(QStringLiteral("Tables")));
        QVERIFY(m_opened.isEmpty());
    }

    // A writable root means a user who can write any file, so the read-only file would not stop
    // the write and the test would prove nothing.
    void readOnlyFileIsReportedAndKept()
    {
        if (QFileInfo(QStringLiteral("/")).isWritable())
            QSKIP("running as a user who may write any file");
        QVERIFY(QDir().mkdir(QStringLiteral("Tables")));
        QFile old(QStringLiteral("Tables/123456789_2026.csv"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("earlier export");
        old.close();
        // Owner read only, so opening for writing is refused and the earlier content must survive
        // the failed export.
        QVERIFY(old.setPermissions(QFileDevice::ReadOwner));
        TextGrid grid;
        fillEmptyWorksheet(grid, 2025);
        const Status status = WorksheetExport::toCsv(grid, Taxpayer, QStringLiteral("2026"), opener());
        QVERIFY(!status);
        QVERIFY(status.message().startsWith(QStringLiteral("Δεν ήταν δυνατή η δημιουργία του αρχείου")));
        QCOMPARE(readFile(old.fileName()), QByteArray("earlier export"));
        QVERIFY(m_opened.isEmpty());
    }

    // A folder sitting at the file's path makes the write fail; the folder stays in place and
    // nothing is opened.
    void nameTakenByFolderIsReported()
    {
        QVERIFY(QDir().mkpath(QStringLiteral("Tables/123456789_2026.csv")));
        TextGrid grid;
        fillEmptyWorksheet(grid, 2025);
        const Status status = WorksheetExport::toCsv(grid, Taxpayer, QStringLiteral("2026"), opener());
        QVERIFY(!status);
        QVERIFY2(status.message().startsWith(QStringLiteral("Δεν ήταν δυνατή")), qPrintable(status.message()));
        QVERIFY(QFileInfo(QStringLiteral("Tables/123456789_2026.csv")).isDir());
        QVERIFY(m_opened.isEmpty());
    }

    // Each AFM would leave the Tables folder, name a drive, or carry a character that cannot stand
    // in a plain file name: a slash, a blank at an end, a control character, a wildcard or a pipe.
    // Two dots are refused even inside the name.
    void afmThatIsNoPlainNameIsRefused_data()
    {
        QTest::addColumn<QString>("afm");
        QTest::newRow("parent folder") << "../123";
        QTest::newRow("two dots") << "..";
        QTest::newRow("dots inside") << "12..3";
        QTest::newRow("slash") << "12/3";
        QTest::newRow("backslash") << "12\\3";
        QTest::newRow("drive") << "C:123";
        QTest::newRow("leading blank") << " 123";
        QTest::newRow("trailing blank") << "123 ";
        QTest::newRow("tab") << "12\t3";
        QTest::newRow("newline") << "123\n";
        QTest::newRow("nul") << QString(QStringLiteral("12") + QChar(0) + QStringLiteral("3"));
        QTest::newRow("wildcard") << "12*";
        QTest::newRow("pipe") << "1|2";
    }

    // Refusal comes before anything is written. Tables stays empty, hidden and system entries
    // included, and the working folder holds nothing but Tables, so "../123" left no file one
    // level up.
    void afmThatIsNoPlainNameIsRefused()
    {
        QFETCH(QString, afm);
        QVERIFY(QDir().mkdir(QStringLiteral("Tables")));
        TextGrid grid;
        fillEmptyWorksheet(grid, 2025);
        const Status status
            = WorksheetExport::toCsv(grid, ExportHeader { QStringLiteral("Χ"), afm }, QStringLiteral("2026"), opener());
        QVERIFY(!status);
        QVERIFY(status.message().startsWith(QStringLiteral("Ο Α.Φ.Μ. «")));
        QVERIFY(QDir(QStringLiteral("Tables"))
                    .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
        QCOMPARE(QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList { QStringLiteral("Tables") });
        QVERIFY(m_opened.isEmpty());
    }

    // Accepted: the empty AFM, Greek letters, a single dot and a blank between other characters.
    void plainAfmIsAccepted_data()
    {
        QTest::addColumn<QString>("afm");
        QTest::newRow("empty") << "";
        QTest::newRow("digits") << "123456789";
        QTest::newRow("greek") << "ΑΒΓ";
        QTest::newRow("one dot") << "12.3";
        QTest::newRow("blank inside") << "12 3";
    }

    void plainAfmIsAccepted()
    {
        QFETCH(QString, afm);
        // checkAfm and csvFileName are checked directly, without writing. The name is "Tables/" +
        // AFM + "_" + tag + ".csv", so "12.3" gives Tables/12.3_2026.csv.
        QVERIFY(ExportFileName::checkAfm(afm));
        QCOMPARE(ExportFileName::csvFileName(afm, QStringLiteral("2026")),
            QStringLiteral("Tables/") + afm + QStringLiteral("_2026.csv"));
    }

    // The opener fails after the write. The export still reports failure, saying the file was
    // written but could not be opened, and the file keeps the full content.
    void failedOpenIsReportedAndFileKept()
    {
        QVERIFY(QDir().mkdir(QStringLiteral("Tables")));
        m_openResult = false;
        TextGrid grid;
        fillEmptyWorksheet(grid, 2025);
        const Status status = WorksheetExport::toCsv(grid, Taxpayer, QStringLiteral("2026"), opener());
        QVERIFY(!status);
        QVERIFY2(status.message().contains(QStringLiteral("γράφτηκε, αλλά δεν ήταν δυνατό να ανοίξει")),
            qPrintable(status.message()));
        QCOMPARE(readFile(QStringLiteral("Tables/123456789_2026.csv")), CsvExporter::serialize(grid, Taxpayer));
    }

private:
    // The lambda captures this, so it logs into the running test's m_opened and returns
    // m_openResult as it stands at call time. A test can therefore set the result after building
    // the opener.
    WorksheetExport::FileOpener opener()
    {
        return [this](const QString &path) {
            m_opened.append(path);
            return m_openResult;
        };
    }

    // Owns the temporary working folder; replaced in init and deleted in cleanup, after the
    // working directory has been restored.
    std::unique_ptr<QTemporaryDir> m_work;
    QString m_previous;
    // Every path handed to the opener, in call order.
    QStringList m_opened;
    bool m_openResult = true;
};

QTEST_GUILESS_MAIN(TestCsvExporter)
#include "TestCsvExporter.moc"
