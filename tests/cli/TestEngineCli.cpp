/*
 * Runs the command-line tool as a separate process on grid files in one temporary directory and
 * checks the files it writes. Each test builds its input with Worksheet and GridFile::save, runs
 * compute-year or recalc through run(), and reads the result back through readGrid. compute-year
 * fills only the two columns of one year from an E1 JSON file and leaves the totals as they were.
 * A later recalc brings those totals up to date, so the tests chain the two commands in that
 * order. Refused input must give a message on standard error, a non-zero exit status and no output
 * file.
 */
#include "records/GridFile.h"
#include "support/CliRunner.h"
#include "support/EngineFixture.h"
#include "support/QueuedDialogs.h"
#include "worksheet/TextGrid.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetLayout.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace WorksheetLayout;
using EngineFixture::taxpayerCell;

// kerovan26-cli compute-year and recalc, run as a separate process on real files.
class TestEngineCli : public QObject
{
    Q_OBJECT

private:
    // One directory shared by every test of the class, so files left by one test are still there
    // for the next; refusedInput removes in.grd and out.grd first, and computeYear2005 rewrites
    // new.grd each time.
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Empty standard input, with the temporary directory as the third argument, so relative names
    // on the command line such as e1.json and computed.grd are the files written through path().
    CliRun run(const QStringList &arguments) const { return runCli(arguments, {}, m_dir.path()); }

    // Truncate lets a shorter content fully replace an earlier file of the same name; a failed
    // open is recorded by QVERIFY, which returns from this helper only.
    static void writeFile(const QString &fileName, const QByteArray &bytes)
    {
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // A new worksheet of the years 2003..2025, as the window creates it.
    void writeNewWorksheet(const QString &fileName)
    {
        // The grid of a freshly built Worksheet is saved untouched, so the commands read the
        // default 2003..2025 layout.
        QueuedDialogs dialogs;
        Worksheet sheet(dialogs);
        QVERIFY(GridFile::save(sheet.grid(), fileName).ok());
    }

    // QVERIFY and QCOMPARE return from the enclosing function, which a function returning a
    // pointer cannot use, so a failed load ends the whole test process through qFatal with the
    // status message instead of returning a null grid.
    static std::unique_ptr<TextGrid> readGrid(const QString &fileName)
    {
        auto grid = std::make_unique<TextGrid>();
        const Status loaded = GridFile::load(fileName, *grid);
        if (!loaded.ok())
            qFatal("%s", qPrintable(loaded.message()));
        return grid;
    }

    // 2005 of a new worksheet (new.grd) computed into computed.grd.
    CliRun computeYear2005()
    {
        writeNewWorksheet(path(QStringLiteral("new.grd")));
        // Codes 0 and 1000 sit at the two ends of the accepted range, since refusedInput rejects
        // -1 and 1001; 1234.56 has cents, which show up in the spouse cell.
        writeFile(
            path(QStringLiteral("e1.json")), R"({"101": 10000, "909": 12000, "102": 1234.56, "0": 1, "1000": 2})");
        // new.grd is left as it was, so computeYearWithoutRecalculation can compare every other
        // cell against it.
        return run({ QStringLiteral("compute-year"), QStringLiteral("--year"), QStringLiteral("2005"),
            QStringLiteral("--e1"), QStringLiteral("e1.json"), QStringLiteral("--in"), QStringLiteral("new.grd"),
            QStringLiteral("--out"), QStringLiteral("computed.grd") });
    }

private slots:
    // Every test writes into m_dir, so an unusable temporary directory stops the run before any of
    // them.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void computeYearWithoutRecalculation()
    {
        const CliRun result = computeYear2005();
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, 0);
        auto grid = readGrid(path(QStringLiteral("computed.grd")));
        // 2003..2025 is 23 years; 47 columns is two a year plus one, and compute-year leaves that
        // width unchanged.
        QCOMPARE(grid->colCount(), 47);
        QCOMPARE(taxpayerCell(*grid, 2005, TaxedIncomeRow), QStringLiteral("11.400,00"));
        QCOMPARE(grid->cell(spouseColumn(2005), TaxedIncomeRow), QStringLiteral("1.172,83"));
        // The totals are still those of the empty year.
        QCOMPARE(taxpayerCell(*grid, 2005, TotalIncomeRow), QStringLiteral("0,00"));
        // -2.900,00 is the balance of a year with nothing entered, and recalcAfterComputeYear
        // builds its expected sums from it.
        QCOMPARE(taxpayerCell(*grid, 2005, AvailableBalanceRow), QStringLiteral("-2.900,00"));
        // Nothing else moved.
        auto before = readGrid(path(QStringLiteral("new.grd")));
        // Every cell of every column except the two 2005 columns must match new.grd; the row bound
        // is the layout's RowCount, not a count read from the file.
        for (int c = 0; c < grid->colCount(); ++c)
            for (int row = 0; row < RowCount; ++row)
                if (c != taxpayerColumn(2005) && c != spouseColumn(2005))
                    QCOMPARE(grid->cell(c, row), before->cell(c, row));
    }

    void recalcAfterComputeYear()
    {
        // recalc reads the computed.grd that compute-year wrote, and updates the totals that
        // computeYearWithoutRecalculation found still at the empty year's values.
        QCOMPARE(computeYear2005().exitCode, 0);
        const CliRun result = run({ QStringLiteral("recalc"), QStringLiteral("--in"), QStringLiteral("computed.grd"),
            QStringLiteral("--out"), QStringLiteral("recalculated.grd") });
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, 0);
        auto grid = readGrid(path(QStringLiteral("recalculated.grd")));
        // Total income now equals the 11.400,00 taxed income that compute-year wrote.
        QCOMPARE(taxpayerCell(*grid, 2005, TotalIncomeRow), QStringLiteral("11.400,00"));
        QCOMPARE(taxpayerCell(*grid, 2005, AvailableBalanceRow), QStringLiteral("8.500,00"));
        // 2.700,00 is 8.500 less 2 × 2.900; for 2025, eight years of -2.900 make -23.200, and
        // replacing one of them with +8.500 adds 11.400, giving -11.800,00.
        QCOMPARE(taxpayerCell(*grid, 2005, FinalBalanceRow), QStringLiteral("2.700,00"));
        // Eight years of -2900, of which 2005 is replaced by +8500.
        QCOMPARE(taxpayerCell(*grid, 2025, FinalBalanceRow), QStringLiteral("-11.800,00"));
        // The spouse's 2025 balance equals the 1.172,83 that compute-year put in the spouse's 2005
        // taxed income.
        QCOMPARE(grid->cell(spouseColumn(2025), FinalBalanceRow), QStringLiteral("1.172,83"));
    }

    void computeYearFromAWorksheetBefore2000()
    {
        QueuedDialogs dialogs;
        Worksheet sheet(dialogs);
        // Moving the first year to 1991 and clicking the 2000 box on gives 71 columns, two a year
        // for 1991..2025 plus one.
        sheet.firstYearChanged(QStringLiteral("1991"), 1991);
        sheet.yearBoxClicked(2000, true);
        QCOMPARE(sheet.grid().colCount(), 71);
        QVERIFY(GridFile::save(sheet.grid(), path(QStringLiteral("full.grd"))).ok());
        // Code 851 is the one whose amount ends up in CarRow, checked below.
        writeFile(path(QStringLiteral("e1-1991.json")), R"({"101": 1000, "851": 500})");
        const CliRun result = run({ QStringLiteral("compute-year"), QStringLiteral("--year"), QStringLiteral("1991"),
            QStringLiteral("--e1"), QStringLiteral("e1-1991.json"), QStringLiteral("--in"), QStringLiteral("full.grd"),
            QStringLiteral("--out"), QStringLiteral("full-out.grd") });
        QCOMPARE(result.exitCode, 0);
        auto grid = readGrid(path(QStringLiteral("full-out.grd")));
        // Column 69 is a fixed index into this 71-column grid rather than taxpayerColumn(1991), so
        // these checks depend on the column order of the 1991..2025 layout.
        QCOMPARE(grid->cell(69, TaxedIncomeRow), QStringLiteral("950,00"));
        QCOMPARE(grid->cell(69, CarRow), QStringLiteral("500,00"));
    }

    // Each row gives the arguments, the bytes of e1.json, the content or keyword for in.grd, and a
    // fragment that standard error must contain.
    void refusedInput_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("e1"); // contents of e1.json
        QTest::addColumn<QByteArray>("grid"); // contents of in.grd, "-" for none
        QTest::addColumn<QString>("message");

        const QStringList compute = { QStringLiteral("compute-year"), QStringLiteral("--year"), QStringLiteral("2010"),
            QStringLiteral("--e1"), QStringLiteral("e1.json"), QStringLiteral("--in"), QStringLiteral("in.grd"),
            QStringLiteral("--out"), QStringLiteral("out.grd") };
        const QStringList recalc = { QStringLiteral("recalc"), QStringLiteral("--in"), QStringLiteral("in.grd"),
            QStringLiteral("--out"), QStringLiteral("out.grd") };
        const QByteArray good = "{\"101\": 1000}";
        // "new", "bad cell", "huge cell" and "huge totals" are keywords that refusedInput turns
        // into saved worksheets; "-" means no in.grd at all, and any other bytes are written as
        // in.grd verbatim.
        const QByteArray sheet = "new"; // replaced by a new worksheet

        // Replaces index 2, the value after --year, and keeps the rest of the compute command
        // line.
        auto withYear = [&compute](const char *year) {
            QStringList arguments = compute;
            arguments[2] = QString::fromLatin1(year);
            return arguments;
        };

        QTest::newRow("json not closed") << compute << QByteArray("{\"101\": 1") << sheet << "δεν είναι έγκυρο JSON";
        QTest::newRow("json not an object") << compute << QByteArray("[1, 2]") << sheet << "αντικείμενο JSON";
        QTest::newRow("json empty file") << compute << QByteArray() << sheet << "δεν είναι έγκυρο JSON";
        // 1001, -1 and 0101 are refused by their text, so only plain decimal codes from 0 to 1000
        // pass.
        QTest::newRow("code 1001") << compute << QByteArray("{\"1001\": 1}") << sheet << "«1001»";
        QTest::newRow("negative code") << compute << QByteArray("{\"-1\": 1}") << sheet << "«-1»";
        QTest::newRow("code with a leading zero") << compute << QByteArray("{\"0101\": 1}") << sheet << "«0101»";
        QTest::newRow("code that is a word")
            << compute << QByteArray("{\"abc\": 1}") << sheet << "δεν είναι κωδικός Ε1";
        // A number written as a JSON string is refused, even though its text is numeric.
        QTest::newRow("value a text") << compute << QByteArray("{\"101\": \"1000\"}") << sheet << "κωδικού 101";
        QTest::newRow("value null") << compute << QByteArray("{\"101\": null}") << sheet << "δεν είναι αριθμός";
        QTest::newRow("value an array") << compute << QByteArray("{\"101\": [1]}") << sheet << "δεν είναι αριθμός";
        // 1e12 is refused while 999999999999, one below it, passes in the compute-year row further
        // down; the message names both the code and the file.
        QTest::newRow("value beyond the largest amount")
            << compute << QByteArray("{\"101\": 1e12}") << sheet
            << "κωδικού 101 στο αρχείο «e1.json» ξεπερνά το μεγαλύτερο ποσό";
        // The largest amount bounds negative values too.
        QTest::newRow("value the largest double")
            << compute << QByteArray("{\"101\": -1.7976931348623157e308}") << sheet << "ξεπερνά το μεγαλύτερο ποσό";
        // Only the --e1 argument changes; e1.json is still written, so the message must name
        // none.json.
        QTest::newRow("no e1 file") << (QStringList(compute).replaceInStrings(
            QStringLiteral("e1.json"), QStringLiteral("none.json")))
                                    << good << sheet << "none.json";
        QTest::newRow("no grid file") << compute << good << QByteArray("-") << "Δεν βρέθηκε το αρχείο «in.grd»";
        QTest::newRow("grid file with a bad first line")
            << compute << good << QByteArray("abc\r\n40\r\n") << "η γραμμή 1 δεν είναι αριθμός στηλών";
        // 2002 passes the 1991..2025 range check of --year but is not in the 2003..2025 worksheet,
        // so it is refused only after in.grd is read.
        QTest::newRow("year before the worksheet") << withYear("2002") << good << sheet << "του έτους 2002";
        // No worksheet has the year: a wrong command line, refused before any file is read.
        QTest::newRow("year after 2025") << withYear("2026") << good << sheet
                                         << "--year θέλει ακέραιο από 1991 έως 2025, όχι «2026»";
        QTest::newRow("year not a number") << withYear("abc") << good << sheet << "--year";
        // mid(0, 7) keeps the arguments up to --in in.grd and drops the --out pair.
        QTest::newRow("missing out") << compute.mid(0, 7) << good << sheet << "--out";
        QTest::newRow("unknown option") << (compute + QStringList { QStringLiteral("--fast") }) << good << sheet
                                        << "--fast";

        QTest::newRow("recalc no grid file") << recalc << good << QByteArray("-") << "Δεν βρέθηκε το αρχείο «in.grd»";
        QTest::newRow("recalc bad second line")
            << recalc << good << QByteArray("3\r\nx\r\n") << "η γραμμή 2 δεν είναι αριθμός γραμμών";
        // A header declaring 2000000 columns or 10000000 rows is refused from the header alone.
        QTest::newRow("recalc damaged column count")
            << recalc << good << QByteArray("2000000\r\n5\r\n") << "δηλώνει 2000000 στήλες και 5 γραμμές";
        QTest::newRow("recalc damaged row count")
            << recalc << good << QByteArray("1\r\n10000000\r\n") << "δηλώνει 1 στήλες και 10000000 γραμμές";
        // 73 columns is two more than the 71 of a 1991..2025 worksheet.
        QTest::newRow("recalc wider than 1991..2025")
            << recalc << good << QByteArray("73\r\n40\r\n") << "έως 71 στήλες και 40 γραμμές";
        QTest::newRow("recalc cell beyond the largest amount")
            << recalc << good << QByteArray("huge cell") << "ξεπερνά το μεγαλύτερο ποσό";
        // Results the next recalculation would refuse are never written.
        QTest::newRow("compute-year result beyond the largest amount")
            << compute << QByteArray(R"({"101": 999999999999, "103": 999999999999, "107": 999999999999})") << sheet
            << "Ο υπολογισμός σταμάτησε και το φύλλο έμεινε όπως ήταν";
        QTest::newRow("recalc total beyond the largest amount")
            << recalc << good << QByteArray("huge totals") << "Ο υπολογισμός σταμάτησε και το φύλλο έμεινε όπως ήταν";
        QTest::newRow("recalc cell not an amount") << recalc << good << QByteArray("bad cell") << "«12,3x»";
        // mid(3) keeps only --out out.grd.
        QTest::newRow("recalc missing in") << recalc.mid(3) << good << sheet << "--in";
    }

    // A clear message, a failing exit status, and no output file.
    void refusedInput()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, e1);
        QFETCH(QByteArray, grid);
        QFETCH(QString, message);
        // Leftovers from earlier rows are removed, so "-" really means no in.grd and the out.grd
        // check sees only this run.
        QFile::remove(path(QStringLiteral("in.grd")));
        QFile::remove(path(QStringLiteral("out.grd")));
        writeFile(path(QStringLiteral("e1.json")), e1);
        if (grid == "new") {
            writeNewWorksheet(path(QStringLiteral("in.grd")));
        } else if (grid == "bad cell") {
            QueuedDialogs dialogs;
            Worksheet sheet(dialogs);
            sheet.grid().setCell(taxpayerColumn(2020), OtherIncomeRow, QStringLiteral("12,3x"));
            QVERIFY(GridFile::save(sheet.grid(), path(QStringLiteral("in.grd"))).ok());
        } else if (grid == "huge cell") {
            QueuedDialogs dialogs;
            Worksheet sheet(dialogs);
            // Exactly 1e12, the first amount refused, as in the JSON row.
            sheet.grid().setCell(taxpayerColumn(2020), OtherIncomeRow, QStringLiteral("1.000.000.000.000,00"));
            QVERIFY(GridFile::save(sheet.grid(), path(QStringLiteral("in.grd"))).ok());
        } else if (grid == "huge totals") {
            // Every year's income in the range; their balances add up beyond it.
            QueuedDialogs dialogs;
            Worksheet sheet(dialogs);
            for (int year = 2003; year <= 2025; ++year)
                sheet.grid().setCell(taxpayerColumn(year), OtherIncomeRow, QStringLiteral("999.999.999.999,99"));
            QVERIFY(GridFile::save(sheet.grid(), path(QStringLiteral("in.grd"))).ok());
        } else if (grid != "-") {
            writeFile(path(QStringLiteral("in.grd")), grid);
        }

        const CliRun result = run(arguments);
        // The fragment is matched as a substring, and the whole of standard error is printed when
        // it is missing.
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        QVERIFY(result.exitCode != 0);
        // A refused run must not leave a partial output file behind.
        QVERIFY(!QFile::exists(path(QStringLiteral("out.grd"))));
    }

    // A failed run leaves an existing output file as it was.
    void failureKeepsAnExistingOutput()
    {
        writeNewWorksheet(path(QStringLiteral("in.grd")));
        // Code 2000 is beyond the highest accepted code 1000, so the run fails while kept.grd
        // already exists.
        writeFile(path(QStringLiteral("e1.json")), "{\"2000\": 1}");
        // Four bytes that are not a grid at all, so any rewrite by the tool would show.
        writeFile(path(QStringLiteral("kept.grd")), "kept");
        const CliRun result = run({ QStringLiteral("compute-year"), QStringLiteral("--year"), QStringLiteral("2010"),
            QStringLiteral("--e1"), QStringLiteral("e1.json"), QStringLiteral("--in"), QStringLiteral("in.grd"),
            QStringLiteral("--out"), QStringLiteral("kept.grd") });
        QVERIFY(result.exitCode != 0);
        QFile file(path(QStringLiteral("kept.grd")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("kept"));
    }
};

QTEST_GUILESS_MAIN(TestEngineCli)
#include "TestEngineCli.moc"
