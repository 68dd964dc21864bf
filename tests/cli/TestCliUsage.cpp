/*
 * Runs kerovan26-cli through runCli in a temporary directory, where relative file names in the
 * arguments land. Each case checks standard output, standard error and the exit status: 0 for help
 * and version, 2 for a wrong command line, 1 for a command that fails. The program help and the
 * manual page are checked against one list of command names, and each command's help against the
 * options and synopsis expected from its declaration. All cases share the one directory, and slots
 * run in declaration order. So the check that help writes no file comes before compute-year's case
 * writes its inputs there.
 */
#include "base/BuildYear.h"
#include "records/GridFile.h"
#include "support/CliRunner.h"
#include "support/QueuedDialogs.h"
#include "worksheet/Worksheet.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// kerovan26-cli's help, version and manual page, all made from the commands'
// declarations, and the errors that follow from the same declarations.
class TestCliUsage : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // The directory is passed to every run, so the files named in the arguments are looked for and
    // written there.
    CliRun run(const QStringList &arguments) const { return runCli(arguments, {}, m_dir.path()); }

    // The commands that the program help and the manual page must both list.
    static QStringList commandNames()
    {
        return { QStringLiteral("new"), QStringLiteral("recalc"), QStringLiteral("compute-year"),
            QStringLiteral("explain"), QStringLiteral("export"), QStringLiteral("fetch"), QStringLiteral("import") };
    }

private slots:
    // Every case needs the directory; without it no file could be written or checked.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void programHelp_data()
    {
        QTest::addColumn<QString>("option");
        QTest::newRow("--help") << QStringLiteral("--help");
        QTest::newRow("-h") << QStringLiteral("-h");
    }

    // The usage on standard output, status 0, every command listed with its summary.
    void programHelp()
    {
        QFETCH(QString, option);
        const CliRun result = run({ option });
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.err, QString());
        QVERIFY(result.out.startsWith(QStringLiteral("Χρήση: kerovan26-cli <εντολή> [επιλογές]")));
        for (const QString &name : commandNames()) {
            // The pattern is a line starting with two spaces, then the name, at least one space,
            // and a visible character. Each name must therefore be followed by its summary on the
            // same line, as in "\n  export   ...". The name is escaped so that it matches
            // literally.
            const QRegularExpression line(QStringLiteral("\\n  %1 +\\S").arg(QRegularExpression::escape(name)));
            QVERIFY2(result.out.contains(line), qPrintable(name));
        }
        QVERIFY(result.out.contains(QStringLiteral("--portal-base URL")));
    }

    // Without a command the usage goes to standard error as a wrong command line.
    void noCommandIsAWrongCommandLine()
    {
        const CliRun result = run({});
        QCOMPARE(result.exitCode, 2);
        QCOMPARE(result.out, QString());
        QVERIFY(result.err.startsWith(QStringLiteral("Χρήση: kerovan26-cli")));
    }

    void version()
    {
        const CliRun result = run({ QStringLiteral("--version") });
        QCOMPARE(result.exitCode, 0);
        // The whole output is compared with the version from BuildYear, trailing newline included.
        QCOMPARE(result.out, QStringLiteral("kerovan26-cli ") + BuildYear::VersionText + QLatin1Char('\n'));
        QCOMPARE(result.err, QString());
    }

    void commandHelp_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("options"); // each listed on a line of its own
        QTest::addColumn<QString>("synopsis");
        QTest::newRow("new") << "new" << QStringList { "--first-year Y", "--out OUT.grd" }
                             << "new --first-year Y --out OUT.grd";
        QTest::newRow("recalc") << "recalc" << QStringList { "--in IN.grd", "--out OUT.grd" }
                                << "recalc --in IN.grd --out OUT.grd";
        QTest::newRow("compute-year") << "compute-year" << QStringList { "--year Y", "--e1 FILE.json" }
                                      << "compute-year --year Y --e1 FILE.json --in IN.grd --out OUT.grd";
        // In a synopsis, square brackets mark an optional option, and parentheses with bars a
        // choice of exactly one, as the export and fetch rows show.
        QTest::newRow("explain") << "explain" << QStringList { "--row R", "--person taxpayer|spouse", "--e1 FILE.json" }
                                 << "[--e1 FILE.json]";
        QTest::newRow("export") << "export" << QStringList { "--csv OUT.csv", "--xlsx OUT.xlsx", "--pdf OUT.pdf" }
                                << "(--csv OUT.csv | --xlsx OUT.xlsx | --pdf OUT.pdf)";
        QTest::newRow("fetch") << "fetch"
                               << QStringList { "--years ΛΙΣΤΑ", "--password-stdin", "--extra-time S",
                                      "--pace fixed|fast" }
                               << "(--year Y | --years ΛΙΣΤΑ)";
        QTest::newRow("import") << "import" << QStringList { "--file F", "--afm A" }
                                << "import --year Y --file F --afm A";
    }

    // COMMAND --help: its synopsis and every option with its range, status 0, nothing
    // checked or written (a --help among other words wins over them).
    void commandHelp()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, options);
        QFETCH(QString, synopsis);
        // Each row runs two command lines: --help alone, and -h after an option with a value. The
        // second must still give the help and write nothing.
        for (const QStringList &arguments : { QStringList { command, QStringLiteral("--help") },
                 QStringList { command, QStringLiteral("--out"), QStringLiteral("x.grd"), QStringLiteral("-h") } }) {
            const CliRun result = run(arguments);
            QCOMPARE(result.exitCode, 0);
            QCOMPARE(result.err, QString());
            QVERIFY2(result.out.startsWith(QStringLiteral("Χρήση: kerovan26-cli ") + command), qPrintable(result.out));
            QVERIFY2(result.out.contains(synopsis), qPrintable(result.out));
            for (const QString &option : options)
                QVERIFY2(result.out.contains(QStringLiteral("\n  ") + option + QLatin1Char(' ')), qPrintable(option));
        }
        // The shared directory is still empty only because this case runs before compute-year's
        // case writes in.grd and e1.json into it. Moving this case after that one would break the
        // check.
        QVERIFY(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
    }

    // Ranges shown in the help are the ones the parser holds.
    void helpShowsTheRanges()
    {
        const CliRun fetch = run({ QStringLiteral("fetch"), QStringLiteral("--help") });
        // The years come from BuildYear, so moving a first or last year needs no change here.
        QVERIFY(fetch.out.contains(
            QStringLiteral("(%1 έως %2)").arg(BuildYear::FirstFetchYear).arg(BuildYear::LastTaxYear)));
        QVERIFY(fetch.out.contains(QStringLiteral("(0 έως 999), αλλιώς 10")));
        const CliRun compute = run({ QStringLiteral("compute-year"), QStringLiteral("--help") });
        QVERIFY(compute.out.contains(
            QStringLiteral("(%1 έως %2)").arg(BuildYear::EarliestFirstYear).arg(BuildYear::LastTaxYear)));
    }

    // The manual page holds every command and option of the help.
    void manPage()
    {
        const CliRun result = run({ QStringLiteral("--man-page") });
        QCOMPARE(result.exitCode, 0);
        // A roff title line for section 1 of the manual.
        QVERIFY(result.out.startsWith(QStringLiteral(".TH KEROVAN26-CLI 1 ")));
        for (const QString &name : commandNames())
            QVERIFY2(result.out.contains(QStringLiteral("\n.SS ")
                         + QString(name).replace(QLatin1Char('-'), QStringLiteral("\\-")) + QLatin1Char('\n')),
                qPrintable(name));
        QVERIFY(result.out.contains(QStringLiteral("\n.B \\-\\-password\\-stdin\n")));
        QVERIFY(result.out.contains(QStringLiteral("\n.B \\-\\-portal\\-base URL\n")));
        // No line of text a roff request by accident.
        for (const QString &line : result.out.split(QLatin1Char('\n'))) {
            // roff reads a line starting with a dot as a request. So each such line must be one of
            // the listed macros, followed by a space or the line's end. A sentence of text that
            // begins with a dot would fail here.
            if (line.startsWith(QLatin1Char('.')))
                QVERIFY2(QRegularExpression(QStringLiteral("^\\.(TH|SH|SS|TP|B|BR|br)( |$)")).match(line).hasMatch(),
                    qPrintable(line));
        }
    }

    // compute-year takes only the years a worksheet can have (a wrong command line),
    // and of those only the input's (a failure of the command).
    void computeYearTakesTheWorksheetsYears_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // 1990 is before the earliest first year and is refused as a wrong command line, with a
        // message naming the accepted range.
        QTest::newRow("before every worksheet") << "1990" << 2
                                                << QStringLiteral("από %1 έως %2, όχι «1990»")
                                                       .arg(BuildYear::EarliestFirstYear)
                                                       .arg(BuildYear::LastTaxYear);
        QTest::newRow("after the last tax year") << "2026" << 2 << QStringLiteral("όχι «2026»");
        // 2001 is inside the accepted range but is not among the worksheet's years, so the command
        // starts and fails with status 1.
        QTest::newRow("a year the input lacks") << "2001" << 1 << QStringLiteral("δεν έχει τις στήλες του έτους 2001");
    }

    void computeYearTakesTheWorksheetsYears()
    {
        QFETCH(QString, year);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QueuedDialogs dialogs;
        Worksheet sheet(dialogs); // 2003..2025
        // The default worksheet is saved as the input, so the years the command can find are those
        // of a new worksheet.
        QVERIFY(GridFile::save(sheet.grid(), m_dir.filePath(QStringLiteral("in.grd"))).ok());
        QFile e1(m_dir.filePath(QStringLiteral("e1.json")));
        QVERIFY(e1.open(QIODevice::WriteOnly));
        // A one-value E1 file, so that only the year can make the run fail.
        e1.write("{\"101\": 1000}");
        e1.close();
        const CliRun result = run({ QStringLiteral("compute-year"), QStringLiteral("--year"), year,
            QStringLiteral("--e1"), QStringLiteral("e1.json"), QStringLiteral("--in"), QStringLiteral("in.grd"),
            QStringLiteral("--out"), QStringLiteral("out.grd") });
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        // Neither kind of failure leaves an output file.
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("out.grd"))));
    }

    // Errors follow from the declarations: a value missing, a value that is another
    // option, a choice outside its list, alternatives given twice, a stray word.
    void declaredOptionsAreChecked_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("value missing at the end")
            << QStringList { "recalc", "--in", "a.grd", "--out" } << "Η επιλογή --out θέλει τιμή.";
        QTest::newRow("value that is an option")
            << QStringList { "recalc", "--in", "--out", "b.grd" } << "Η επιλογή --in θέλει τιμή.";
        QTest::newRow("choice outside its list") << QStringList { "explain", "--in", "a.grd", "--year", "2010", "--row",
            "3", "--person", "child" } << "Η επιλογή --person δέχεται taxpayer ή spouse, όχι «child».";
        QTest::newRow("both alternatives") << QStringList { "export", "--in", "a.grd", "--afm", "1", "--name", "N",
            "--csv", "a.csv", "--pdf", "a.pdf" }
                                           << "Δώστε ακριβώς μία από τις επιλογές --csv, --xlsx, --pdf.";
        QTest::newRow("stray word") << QStringList { "recalc", "--in", "a.grd", "--out", "b.grd", "extra" }
                                    << "Περιττό όρισμα: extra";
        // The secret is joined to the option with =, yet the message names only --password and
        // then points to --password-stdin. The check below makes sure Secret-1 is never echoed.
        QTest::newRow("secret typed after an option") << QStringList { "fetch", "--year", "2010", "--afm", "1",
            "--user", "u", "--password=Secret-1", "--in", "a.grd", "--out", "b.grd" }
                                                      << "Άγνωστη επιλογή: --password\n--password-stdin: ";
    }

    void declaredOptionsAreChecked()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const CliRun result = run(arguments);
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.startsWith(message), qPrintable(result.err));
        QVERIFY(!result.err.contains(QStringLiteral("Secret-1")));
        // No file that a row names as output is written, whichever error stopped the run.
        for (const char *written : { "b.grd", "a.csv", "a.pdf" })
            QVERIFY(!QFile::exists(m_dir.filePath(QLatin1String(written))));
    }
};

// A QCoreApplication is enough, as no case here opens a window.
QTEST_GUILESS_MAIN(TestCliUsage)
#include "TestCliUsage.moc"
