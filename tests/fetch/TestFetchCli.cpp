// kerovan26-cli fetch against the local portal: one fetch at full scale (the real
// pauses), the exit status and reason of a fetch that stops early, and the password
// kept off the command line and out of the output.
#include "support/FetchFixture.h"

#include "records/E1SideFile.h"
#include "records/GridFile.h"
#include "support/CliRunner.h"
#include "worksheet/KeptYear.h"
#include "worksheet/YearApply.h"

#include <QRegularExpression>
#include <QTemporaryDir>

using namespace FetchFixture;

// Runs the command-line program as a child process through runCli against the local portal.
// Worksheets are written into one temporary folder, and outputs are read back with GridFile and
// E1SideFile. The portal's request and login log shows what was asked of it.
class TestFetchCli : public QObject
{
    Q_OBJECT

private:
    LocalPortal m_portal;
    QTemporaryDir m_dir;

    // Every input and output file of the tests lives in m_dir.
    QString path(const QString &name) const { return m_dir.filePath(name); }

    CliRun cli(QStringList arguments, const QByteArray &input, bool withHosts = true)
    {
        // The portal host arguments are appended after the caller's own, so indexes taken from
        // fetchArguments stay valid.
        if (withHosts)
            arguments << portalHostArguments(m_portal);
        return runCli(arguments, input);
    }

    // A new worksheet of the years firstYear..2025.
    QString newWorksheet(const QString &name, int firstYear)
    {
        // The new command needs no portal, so the host arguments are left off.
        const CliRun run = cli({ QStringLiteral("new"), QStringLiteral("--first-year"), QString::number(firstYear),
                                   QStringLiteral("--out"), path(name) },
            {}, false);
        // Returns an empty path when the command fails; most callers check it only through the
        // later fetch.
        return run.exitCode == 0 ? path(name) : QString();
    }

    QStringList fetchArguments(const SampleTaxpayer &taxpayer, int year, const QString &in, const QString &out)
    {
        // The password is never an argument: --password-stdin makes the program read it from
        // standard input, and --extra-time 0 adds nothing to the fixed pauses. Callers replace the
        // year, AFM or user in place by index.
        return { QStringLiteral("fetch"), QStringLiteral("--year"), QString::number(year), QStringLiteral("--afm"),
            taxpayer.afm, QStringLiteral("--user"), taxpayer.username, QStringLiteral("--password-stdin"),
            QStringLiteral("--extra-time"), QStringLiteral("0"), QStringLiteral("--in"), in, QStringLiteral("--out"),
            out };
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(m_portal.start());
    }

    // Each test starts from the portal state resetPortal sets, so faults, changed returns and the
    // request log do not carry over between tests.
    void init() { FetchFixture::resetPortal(m_portal); }

    // The fixed pauses at their real length: 1 + 2 + 3 seconds before the print
    // button, then 2 seconds (no extra time).
    void fetchAtFullScaleSavesTheWorksheet()
    {
        const SampleTaxpayer taxpayer = sample(1);
        const QString in = newWorksheet(QStringLiteral("in.grd"), 2003);
        QVERIFY(!in.isEmpty());
        const QString out = path(QStringLiteral("out.grd"));
        // The password goes in on standard input, ended by a newline.
        const CliRun run = cli(fetchArguments(taxpayer, 2010, in, out), taxpayer.password.toUtf8() + "\n");
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY(run.err.contains(YearFetch::stepText(FetchStep::Reading, 2010)));
        // The progress text on standard error names the reading step and never echoes the
        // password.
        QVERIFY(!run.err.contains(taxpayer.password));

        QueuedDialogs dialogs;
        Worksheet saved(dialogs);
        QVERIFY(GridFile::load(out, saved.grid()));
        // The expected worksheet is built from the sample return the portal serves for 2010.
        const auto expected = expectedWorksheet(dialogs, taxpayer.returns.value(2010), 2010);
        const QString difference = firstDifference(saved.grid(), expected->grid());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));

        // The values read are kept beside the output, and give the same year again
        // without the portal.
        const E1SideFile::Loaded side = E1SideFile::load(path(QStringLiteral("out.e1.json")));
        // An empty problem means the side file loaded without error.
        QCOMPARE(side.problem, QString());
        QCOMPARE(side.kept.years(), QList<int> { 2010 });
        QCOMPARE(side.kept.year(2010)->source, QStringLiteral("print page"));
        // The input worksheet, given only the kept 2010 values and no portal, must come out
        // identical to the fetched output.
        Worksheet recomputed(dialogs);
        QVERIFY(GridFile::load(in, recomputed.grid()));
        E1Values e1;
        QVERIFY(recomputeKeptYear(recomputed.grid(), side.kept, 2010, e1).ok());
        const QString recomputedDifference = firstDifference(recomputed.grid(), saved.grid());
        QVERIFY2(recomputedDifference.isEmpty(), qPrintable(recomputedDifference));
    }

    // An amended return: 2016 read, the portal's figures changed, 2016 read again. The
    // change is told, and the first reading stays in the side file as the year's
    // history.
    void secondReadingOfAChangedYearKeepsTheFirst()
    {
        const SampleTaxpayer taxpayer = sample(1);
        const YearReturn original = taxpayer.returns.value(2016);
        const QString in = newWorksheet(QStringLiteral("in-amended.grd"), 2003);
        const QString first = path(QStringLiteral("first.grd"));
        const CliRun firstRun = cli(fetchArguments(taxpayer, 2016, in, first), taxpayer.password.toUtf8() + "\n");
        QVERIFY2(firstRun.exitCode == 0, qPrintable(firstRun.err));
        QVERIFY(!firstRun.err.contains(QStringLiteral("άλλαξαν")));
        const E1SideFile::Loaded firstSide = E1SideFile::load(path(QStringLiteral("first.e1.json")));
        QVERIFY(firstSide.kept.contains(2016));

        YearReturn amended = original;
        // Two codes are changed, 101 and 103, which is why the second run must report "2 κωδικοί
        // άλλαξαν" (2 codes changed).
        amended.amounts[101] = original.amounts.value(101) + 1500.0;
        amended.amounts[103] = original.amounts.value(103) + 700.0;
        QVERIFY(m_portal.state().setReturn(taxpayer.afm, 2016, amended));
        const QString second = path(QStringLiteral("second.grd"));
        // The second run reads first.grd, so its side file already holds the first 2016 reading.
        const CliRun secondRun = cli(fetchArguments(taxpayer, 2016, first, second), taxpayer.password.toUtf8() + "\n");
        // The original return is put back before any check, because a failing QVERIFY returns at
        // once and would leave the amended return on the portal.
        QVERIFY(m_portal.state().setReturn(taxpayer.afm, 2016, original));
        QVERIFY2(secondRun.exitCode == 0, qPrintable(secondRun.err));
        QVERIFY2(secondRun.err.contains(QStringLiteral("2016: 2 κωδικοί άλλαξαν (προηγούμενη ανάγνωση: ")),
            qPrintable(secondRun.err));

        const E1SideFile::Loaded side = E1SideFile::load(path(QStringLiteral("second.e1.json")));
        QCOMPARE(side.problem, QString());
        const KeptE1Year *year = side.kept.year(2016);
        QVERIFY(year);
        QCOMPARE(year->values.value(101), amended.amounts.value(101));
        // The earlier reading moves into the year's history as a single entry equal to what the
        // first run kept.
        QCOMPARE(year->history.size(), 1);
        QCOMPARE(year->history.at(0), firstSide.kept.year(2016)->reading());
        // The worksheet holds the new reading.
        QueuedDialogs dialogs;
        Worksheet saved(dialogs);
        QVERIFY(GridFile::load(second, saved.grid()));
        const auto expected = expectedWorksheet(dialogs, amended, 2016);
        const QString difference = firstDifference(saved.grid(), expected->grid());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void accountantFetchesTheReport()
    {
        const SampleTaxpayer client = sample(0);
        const SampleAccountant accountant = SampleTaxpayers::accountant();
        const QString in = newWorksheet(QStringLiteral("in-accountant.grd"), 2010);
        const QString out = path(QStringLiteral("out-accountant.grd"));
        QStringList arguments = fetchArguments(client, 2014, in, out);
        // Only the user name is swapped for the accountant's; the AFM stays the client's, and
        // --accountant selects the accountant's path.
        arguments[arguments.indexOf(client.username)] = accountant.username;
        arguments << QStringLiteral("--accountant");
        // The password ends with a CR LF pair, so the program must strip a carriage return as well
        // as the newline.
        const CliRun run = cli(arguments, accountant.password.toUtf8() + "\r\n");
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QueuedDialogs dialogs;
        Worksheet saved(dialogs);
        QVERIFY(GridFile::load(out, saved.grid()));
        // The worksheet shows amounts in the Greek format: dot for thousands, comma for decimals.
        QCOMPARE(saved.grid().cell(taxpayerColumn(2014), WorksheetLayout::CarRow), QStringLiteral("3.200,00"));
        const E1SideFile::Loaded side = E1SideFile::load(path(QStringLiteral("out-accountant.e1.json")));
        QCOMPARE(side.kept.year(2014)->source, QStringLiteral("assessment report"));
        // The accountant's session ends with exactly one logout request.
        QCOMPARE(m_portal.requestCount(QStringLiteral("/webtax/incomefp/logout.do")), 1);
    }

    // A fetch that stops before reading: status 1 and the reason, never the password.
    void earlyStopExitsWithTheReason_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("reason");
        // A failure at login gives its reason after the login prefix.
        QTest::newRow("no login button")
            << int(PortalFault::NoLoginButton) << 2010
            << QStringLiteral("Η σύνδεση στην πύλη απέτυχε: η φόρμα σύνδεσης δεν έχει κουμπί σύνδεσης");
        // A missing report window gives YearFetch::NoReportWindowMessage.
        QTest::newRow("no report window")
            << int(PortalFault::NoReportWindow) << 2016 << YearFetch::NoReportWindowMessage;
    }

    void earlyStopExitsWithTheReason()
    {
        QFETCH(int, fault);
        QFETCH(int, year);
        QFETCH(QString, reason);
        m_portal.setFault(PortalFault(fault));
        const SampleTaxpayer taxpayer = sample(0);
        const QString in = newWorksheet(QStringLiteral("in-stop.grd"), 2003);
        // Values kept with the input from an earlier fetch follow the worksheet.
        E1Values earlier;
        // Values kept for 2005 in the input's side file must reach the output's side file even
        // though this fetch reads nothing.
        earlier.setValue(101, 12000.0);
        KeptE1Values kept;
        kept.keep(2005, earlier, KeptE1Values::PrintPageSource);
        QVERIFY(E1SideFile::save(kept, E1SideFile::fileFor(in)).ok());
        const QString out = path(QStringLiteral("out-stop.grd"));
        const CliRun run = cli(fetchArguments(taxpayer, year, in, out), taxpayer.password.toUtf8() + "\n");
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(reason), qPrintable(run.err));
        // The reason is printed exactly once, not repeated by each layer that sees the failure.
        QCOMPARE(run.err.count(reason), 1);
        QVERIFY(!run.err.contains(taxpayer.password));
        QVERIFY(!run.out.contains(taxpayer.password));
        const E1SideFile::Loaded side = E1SideFile::load(path(QStringLiteral("out-stop.e1.json")));
        QCOMPARE(side.problem, QString());
        QCOMPARE(side.kept.years(), QList<int> { 2005 });
        // The output side file equals the input's, so nothing is added when the fetch stops early.
        QVERIFY(side.kept == E1SideFile::load(E1SideFile::fileFor(in)).kept);
    }

    void yearOutsideTheWorksheetIsRefused()
    {
        // The worksheet begins at 2015, so a fetch for 2010 is refused before any request, with
        // status 1 and no output file.
        const QString in = newWorksheet(QStringLiteral("in-late.grd"), 2015);
        const CliRun run = cli(fetchArguments(sample(0), 2010, in, path(QStringLiteral("never.grd"))), "whatever\n");
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.err.contains(YearFetch::YearNotSelectedMessage));
        QVERIFY(!QFile::exists(path(QStringLiteral("never.grd"))));
        QVERIFY(m_portal.state().requests().isEmpty());
    }

    // A number that fails the check digit: refused before any page is asked for, for
    // one year and for a list of years; a prefixed valid number is no such number.
    void afmThatFailsTheCheckIsRefused_data()
    {
        QTest::addColumn<QStringList>("years");
        QTest::newRow("one year") << QStringList { QStringLiteral("--year"), QStringLiteral("2010") };
        QTest::newRow("a list of years") << QStringList { QStringLiteral("--years"), QStringLiteral("2010,2011") };
    }

    void afmThatFailsTheCheckIsRefused()
    {
        QFETCH(QStringList, years);
        const QString in = newWorksheet(QStringLiteral("in-afm.grd"), 2003);
        QStringList arguments = fetchArguments(sample(0), 2010, in, path(QStringLiteral("never.grd")));
        // The AFM value is replaced through the index of --afm, so the other arguments keep their
        // places.
        arguments[arguments.indexOf(QStringLiteral("--afm")) + 1] = QStringLiteral("123456789");
        const qsizetype yearAt = arguments.indexOf(QStringLiteral("--year"));
        // The --year pair is removed and the data row's own year option is appended in its place.
        arguments.remove(yearAt, 2);
        arguments.append(years);
        const CliRun run = cli(arguments, "whatever\n");
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral("Ο ΑΦΜ 123456789 δεν είναι έγκυρος")), qPrintable(run.err));
        // The AFM check runs before the portal is contacted, for --year and --years alike.
        QVERIFY(m_portal.state().requests().isEmpty());
    }

    // The password is read from standard input only; one typed on the command line is
    // refused without being repeated.
    void passwordOnTheCommandLineIsRefused_data()
    {
        QTest::addColumn<QStringList>("extra");
        // Three ways a password might be typed: a separate value, an attached value and a bare
        // word.
        QTest::newRow("--password") << QStringList { QStringLiteral("--password"), QStringLiteral("Secret-991") };
        QTest::newRow("--password=") << QStringList { QStringLiteral("--password=Secret-991") };
        QTest::newRow("stray word") << QStringList { QStringLiteral("Secret-991") };
    }

    void passwordOnTheCommandLineIsRefused()
    {
        QFETCH(QStringList, extra);
        const QString in = newWorksheet(QStringLiteral("in-pw.grd"), 2003);
        const CliRun run = cli(fetchArguments(sample(0), 2010, in, path(QStringLiteral("never.grd"))) + extra, {});
        // Status 2 marks a wrong command line, apart from status 1 for a fetch that fails.
        QCOMPARE(run.exitCode, 2);
        QVERIFY(!run.err.isEmpty());
        // The error text must not repeat the typed password.
        QVERIFY2(!run.err.contains(QLatin1String("Secret-991")), qPrintable(run.err));
        QVERIFY(m_portal.state().requests().isEmpty());
    }

    // The lines of standard error that start with a year (the embedded browser may
    // write notices of its own there).
    static QStringList yearLines(const QString &err)
    {
        // Matches lines beginning with four digits, a colon and a space; lines split apart on
        // newlines with empty ones dropped.
        static const QRegularExpression yearLine(QStringLiteral("^\\d{4}: "));
        return err.split(QLatin1Char('\n'), Qt::SkipEmptyParts).filter(yearLine);
    }

    QStringList batchArguments(
        const SampleTaxpayer &taxpayer, const QString &years, const QString &in, const QString &out)
    {
        // Year 0 only fills the --year slot, which is then renamed --years and given the list;
        // fast pace is added.
        QStringList arguments = fetchArguments(taxpayer, 0, in, out);
        const int at = int(arguments.indexOf(QStringLiteral("--year")));
        arguments[at] = QStringLiteral("--years");
        arguments[at + 1] = years;
        return arguments << QStringLiteral("--pace") << QStringLiteral("fast");
    }

    // --years: one line per year on standard error, the worksheet with every year read.
    void batchWritesEveryYearRead()
    {
        const SampleTaxpayer taxpayer = sample(0);
        const QString in = newWorksheet(QStringLiteral("in-batch.grd"), 2003);
        const QString out = path(QStringLiteral("out-batch.grd"));
        // "2010,2015-2016" expands to three years, which the program reads newest first.
        const CliRun run = cli(
            batchArguments(taxpayer, QStringLiteral("2010,2015-2016"), in, out), taxpayer.password.toUtf8() + "\n");
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const QStringList lines = yearLines(run.err);
        QCOMPARE(lines,
            (QStringList { QStringLiteral("2016: read"), QStringLiteral("2015: read"), QStringLiteral("2010: read") }));
        // Every year in the list is read within a single login.
        QCOMPARE(m_portal.state().loginAttempts().size(), 1);

        QueuedDialogs dialogs;
        Worksheet saved(dialogs);
        QVERIFY(GridFile::load(out, saved.grid()));
        Worksheet expected(dialogs);
        for (const int year : { 2016, 2015, 2010 }) {
            E1Values values;
            // The third argument is true for 2014 onward; each year is applied in the same
            // newest-first order as the run.
            fillE1(values, taxpayer.returns.value(year), year >= 2014, year);
            applyYear(expected, year, values);
        }
        const QString difference = firstDifference(saved.grid(), expected.grid());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));

        // Every year's values are kept beside the output, each with the page it was read from.
        const E1SideFile::Loaded side = E1SideFile::load(E1SideFile::fileFor(out));
        QCOMPARE(side.problem, QString());
        QCOMPARE(side.kept.years(), (QList<int> { 2010, 2015, 2016 }));
        QCOMPARE(side.kept.year(2010)->source, KeptE1Values::PrintPageSource);
        // 2010 is kept from the print page and 2016 from the assessment report.
        QCOMPARE(side.kept.year(2016)->source, KeptE1Values::AssessmentReportSource);
        // Recomputing any one kept year from the saved output must leave it unchanged.
        for (const int year : { 2016, 2015, 2010 }) {
            Worksheet recomputed(dialogs);
            QVERIFY(GridFile::load(out, recomputed.grid()));
            E1Values e1;
            QVERIFY(recomputeKeptYear(recomputed.grid(), side.kept, year, e1).ok());
            QCOMPARE(firstDifference(recomputed.grid(), saved.grid()), QString());
        }
    }

    // A year that fails: status 1, its reason on its line, the others saved.
    void batchWithAFailedYearExitsOne()
    {
        // The 2012 return is missing, so that year fails while its neighbours are read.
        const SampleTaxpayer taxpayer = sample(2); // no return in 2012
        const QString in = newWorksheet(QStringLiteral("in-batch-fail.grd"), 2003);
        const QString out = path(QStringLiteral("out-batch-fail.grd"));
        const CliRun run
            = cli(batchArguments(taxpayer, QStringLiteral("2011-2013"), in, out), taxpayer.password.toUtf8() + "\n");
        QCOMPARE(run.exitCode, 1);
        const QStringList lines = yearLines(run.err);
        // One line per year, newest first, with the failed year's reason on its own line between
        // the two read years.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0), QStringLiteral("2013: read"));
        QVERIFY2(lines.at(1).startsWith(QStringLiteral("2012: ")) && lines.at(1).contains(QStringLiteral("PBE1_PRINT")),
            qPrintable(lines.at(1)));
        QCOMPARE(lines.at(2), QStringLiteral("2011: read"));
        QVERIFY(!run.err.contains(taxpayer.password));
        QueuedDialogs dialogs;
        Worksheet saved(dialogs);
        QVERIFY(GridFile::load(out, saved.grid()));
        QVERIFY(!saved.grid().cell(taxpayerColumn(2013), WorksheetLayout::TaxedIncomeRow).isEmpty());
        // The failed year's column stays empty while the years on both sides of it are filled.
        QVERIFY(saved.grid().cell(taxpayerColumn(2012), WorksheetLayout::TaxedIncomeRow).isEmpty());
        QVERIFY(!saved.grid().cell(taxpayerColumn(2011), WorksheetLayout::TaxedIncomeRow).isEmpty());
        // Only the years read are kept.
        QCOMPARE(E1SideFile::load(E1SideFile::fileFor(out)).kept.years(), (QList<int> { 2011, 2013 }));
    }

    // A wrong command line: status 2, nothing asked of the portal, no file written.
    void wrongYearListsAreRefused_data()
    {
        QTest::addColumn<QStringList>("change");
        // Each row breaks one thing: a range below the allowed years, a word that is not a year, a
        // range written backwards, --year given together with --years, and a pace the program does
        // not know.
        QTest::newRow("year out of range") << QStringList { QStringLiteral("--years"), QStringLiteral("2002-2004") };
        QTest::newRow("not a year") << QStringList { QStringLiteral("--years"), QStringLiteral("2010,abc") };
        QTest::newRow("range backwards") << QStringList { QStringLiteral("--years"), QStringLiteral("2016-2014") };
        QTest::newRow("--year and --years") << QStringList { QStringLiteral("--year"), QStringLiteral("2010") };
        QTest::newRow("unknown pace") << QStringList { QStringLiteral("--pace"), QStringLiteral("slow") };
    }

    void wrongYearListsAreRefused()
    {
        QFETCH(QStringList, change);
        const QString out = path(QStringLiteral("never-batch.grd"));
        QStringList arguments = batchArguments(sample(0), QStringLiteral("2010"), path(QStringLiteral("in.grd")), out);
        // An option already in the arguments gets the row's value; --year is appended beside the
        // existing --years so that both are present.
        const int at = int(arguments.indexOf(change.first()));
        if (at >= 0 && change.first() != QLatin1String("--year"))
            arguments[at + 1] = change.last();
        else
            arguments << change;
        // The input path is never created, so a refusal must come from parsing the arguments,
        // before any file is read.
        const CliRun run = cli(arguments, "whatever\n");
        QCOMPARE(run.exitCode, 2);
        QVERIFY(!run.err.isEmpty());
        QVERIFY(!QFile::exists(out));
        // No output file and no portal request, so every refusal happens before any work starts.
        QVERIFY(m_portal.state().requests().isEmpty());
    }

    void missingOptionsAreNamed_data()
    {
        QTest::addColumn<QString>("drop");
        QTest::newRow("--password-stdin") << QStringLiteral("--password-stdin");
        QTest::newRow("--afm") << QStringLiteral("--afm");
    }

    void missingOptionsAreNamed()
    {
        QFETCH(QString, drop);
        QStringList arguments
            = fetchArguments(sample(0), 2010, path(QStringLiteral("in.grd")), path(QStringLiteral("x.grd")));
        const int at = int(arguments.indexOf(drop));
        // --password-stdin is a flag with no value, so one item is removed; --afm is removed with
        // its value.
        arguments.remove(at, drop == QLatin1String("--password-stdin") ? 1 : 2);
        const CliRun run = cli(arguments, {});
        QCOMPARE(run.exitCode, 2);
        // The error names the option that is missing.
        QVERIFY2(run.err.contains(drop), qPrintable(run.err));
    }
};

QTEST_MAIN(TestFetchCli)
#include "TestFetchCli.moc"
