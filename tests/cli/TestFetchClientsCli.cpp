// kerovan26-cli fetch-clients against the local portal: the wrong command lines, a
// refused client (exit 1, the others saved, the report written), and a crash after
// the second client (the process killed) followed by a resume that does not fetch the
// finished clients again.
#include "support/FetchFixture.h"

#include "records/ClientRunState.h"
#include "records/ClientWorksheetFile.h"
#include "records/Codepage1253.h"
#include "records/E1SideFile.h"
#include "support/CliRunner.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>

using namespace FetchFixture;

class TestFetchClientsCli : public QObject
{
    Q_OBJECT

private:
    // One local portal for the whole class, started once in initTestCase; init resets its state
    // before each test.
    LocalPortal m_portal;
    // Recreated by init before each test, so worksheets, side files, the run-state file and the
    // report of one test never reach the next.
    std::unique_ptr<QTemporaryDir> m_dir;

    // Where the client worksheets and the run-state file appear; --tables is given m_dir itself.
    QString tables() const { return m_dir->filePath(QStringLiteral("Tables")); }

    // The password comes on standard input, --extra-time is 0, and portalHostArguments points the
    // tool at the local portal.
    QStringList runArguments(const QStringList &afms, const QString &years, FetchPace pace = FetchPace::Fast) const
    {
        return QStringList { QStringLiteral("fetch-clients"), QStringLiteral("--tables"), m_dir->path(),
            QStringLiteral("--afms"), afms.join(QLatin1Char(',')), QStringLiteral("--years"), years,
            QStringLiteral("--user"), m_portal.state().accountant().username, QStringLiteral("--password-stdin"),
            QStringLiteral("--pace"), FetchPaces::name(pace), QStringLiteral("--extra-time"), QStringLiteral("0") }
        + portalHostArguments(m_portal);
    }

    // The newline ends the password line that --password-stdin reads.
    QByteArray password() const { return m_portal.state().accountant().password.toUtf8() + '\n'; }

    static QStringList afmsOf(const QList<SampleTaxpayer> &clients)
    {
        QStringList afms;
        for (const SampleTaxpayer &client : clients)
            afms << client.afm;
        return afms;
    }

private slots:
    void initTestCase() { QVERIFY(m_portal.start()); }

    void init()
    {
        // The office of four sample clients, the most any test here uses.
        resetPortalForOffice(m_portal, 4);
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void wrongCommandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // good has no host arguments and user "u"; each row breaks it in one way, and none of them
        // may reach the portal.
        const QStringList good { QStringLiteral("--tables"), QStringLiteral("."), QStringLiteral("--afms"),
            QStringLiteral("045812347"), QStringLiteral("--years"), QStringLiteral("last"), QStringLiteral("--user"),
            QStringLiteral("u"), QStringLiteral("--password-stdin") };
        // Removes the option together with its value when withValue is true; every option passed
        // here is in good, so the index is valid.
        const auto without = [&good](const QString &option, bool withValue) {
            QStringList arguments = good;
            const qsizetype at = arguments.indexOf(option);
            arguments.remove(at, withValue ? 2 : 1);
            return arguments;
        };
        QTest::newRow("no --tables") << without(QStringLiteral("--tables"), true);
        QTest::newRow("no clients") << without(QStringLiteral("--afms"), true);
        QTest::newRow("--afms and --all") << (good + QStringList { QStringLiteral("--all") });
        // Only the last digit changes, which breaks the check digit.
        QTest::newRow("an AFM that fails its check digit")
            << QStringList(good).replaceInStrings(QStringLiteral("045812347"), QStringLiteral("045812348"));
        QTest::newRow("a year out of range")
            << QStringList(good).replaceInStrings(QStringLiteral("last"), QStringLiteral("1999"));
        QTest::newRow("no --user") << without(QStringLiteral("--user"), true);
        QTest::newRow("no --password-stdin") << without(QStringLiteral("--password-stdin"), false);
        // A password on the command line is refused even with --password-stdin present.
        QTest::newRow("a password on the command line")
            << (good + QStringList { QStringLiteral("--password"), QStringLiteral("Secret-77") });
        QTest::newRow("an unknown pace") << (good + QStringList { QStringLiteral("--pace"), QStringLiteral("slow") });
    }

    void wrongCommandLine()
    {
        QFETCH(QStringList, arguments);
        // The password is on standard input so the test can check it never appears on standard
        // error.
        const CliRun run = runCli(QStringList { QStringLiteral("fetch-clients") } + arguments, "Secret-77\n");
        QCOMPARE(run.exitCode, 2);
        QVERIFY(!run.err.isEmpty());
        QVERIFY(!run.err.contains(QStringLiteral("Secret-77")));
        // No login attempt proves the refusal came before any contact with the portal.
        QCOMPARE(m_portal.state().loginAttempts().size(), 0);
    }

    // The print page in the portal's own window or in a new one, at both paces: every
    // year of both clients read in one login, both worksheets saved, exit 0, and the
    // run ends with the logout. The fixed pace runs at its real pauses, over fewer years.
    void printPageWindows_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("pace");
        QTest::addColumn<QList<int>>("years");
        // Newest first with uneven gaps; the kept years are compared against this order.
        const QList<int> mixed { 2023, 2020, 2016, 2014, 2013, 2010, 2006, 2003 };
        for (const PrintPageWindow window : { PrintPageWindow::Same, PrintPageWindow::New }) {
            const QString name = PrintPageWindows::name(window);
            QTest::newRow(qPrintable(name + QStringLiteral(", fast"))) << int(window) << int(FetchPace::Fast) << mixed;
            // The fixed pace waits its real pauses, so it gets only two years.
            QTest::newRow(qPrintable(name + QStringLiteral(", fixed")))
                << int(window) << int(FetchPace::Fixed) << QList<int> { 2013, 2004 };
        }
    }

    void printPageWindows()
    {
        QFETCH(int, window);
        QFETCH(int, pace);
        QFETCH(QList<int>, years);
        m_portal.state().setPrintPageWindow(PrintPageWindow(window));
        // Two clients with a return in every year asked for.
        const QStringList office = afmsOf(SampleTaxpayers::office(3));
        // The first and third of the three office clients.
        const QStringList afms { office.at(0), office.at(2) };
        QStringList yearList;
        for (const int year : years)
            yearList << QString::number(year);
        const CliRun run = runCli(runArguments(afms, yearList.join(QLatin1Char(',')), FetchPace(pace)), password());
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        for (int i = 0; i < afms.size(); ++i) {
            // Each client reports "[n/2] AFM: read" in order on standard error.
            QVERIFY2(
                run.err.contains(QStringLiteral("[%1/2] %2: read").arg(i + 1).arg(afms.at(i))), qPrintable(run.err));
            const E1SideFile::Loaded side
                = E1SideFile::load(E1SideFile::fileFor(ClientWorksheetFile::fileOf(tables(), afms.at(i))));
            QList<int> kept = side.kept.years();
            // The side file's years are sorted newest first to match the order of the years list.
            std::sort(kept.begin(), kept.end(), std::greater<int>());
            QCOMPARE(kept, years);
        }
        // All years of both clients in one login, one logout request, and no session left open.
        QCOMPARE(m_portal.state().loginAttempts().size(), 1);
        QCOMPARE(m_portal.requestCount(QStringLiteral("/webtax/incomefp/logout.do")), 1);
        QCOMPARE(m_portal.state().openSessionCount(), 0);
    }

    // The portal refuses the second client: exit 1, the others' worksheets saved, the
    // reason on standard error and in the report.
    void refusedClient()
    {
        // The portal refuses the second client while the others go through.
        m_portal.setFault(PortalFault::UnauthorisedClient);
        const QStringList afms = afmsOf(SampleTaxpayers::office(3));
        const QString report = m_dir->filePath(QStringLiteral("report.csv"));
        // --report is appended after the usual arguments.
        const CliRun run
            = runCli(runArguments(afms, QStringLiteral("last")) + QStringList { QStringLiteral("--report"), report },
                password());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral("[2/3] %1: Η πύλη δεν δέχτηκε").arg(afms.at(1))), qPrintable(run.err));
        QVERIFY(QFile::exists(ClientWorksheetFile::fileOf(tables(), afms.at(0))));
        // The refused client gets no worksheet, while the first and third are saved.
        QVERIFY(!QFile::exists(ClientWorksheetFile::fileOf(tables(), afms.at(1))));
        QVERIFY(QFile::exists(ClientWorksheetFile::fileOf(tables(), afms.at(2))));
        QFile file(report);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The report is written in code page 1253 and is decoded before the AFMs are searched.
        const QString text = Codepage1253::decode(file.readAll());
        for (const QString &afm : afms)
            QVERIFY(text.contains(afm));
        QVERIFY(text.contains(QStringLiteral("Απέτυχε")));
        // The session is closed even though the run failed.
        QCOMPARE(m_portal.state().openSessionCount(), 0);
    }

    // The process is killed once it has reported the second client; started again with
    // the same choice it goes on with the third and fourth, and exits 0.
    void crashAfterTheSecondClientThenResume()
    {
        const QStringList afms = afmsOf(SampleTaxpayers::office(4));
        const QStringList arguments = runArguments(afms, QStringLiteral("2016,2014"));
        {
            // A QProcess is used directly instead of runCli so standard error can be read while
            // the process runs and the process killed mid-run.
            QProcess process;
            QVERIFY(startCli(process, arguments, password()));
            QString err;
            QElapsedTimer timer;
            timer.start();
            // 240000 ms is four minutes; standard error is polled every 200 ms, and the loop also
            // stops if the process ends by itself.
            while (!err.contains(QStringLiteral("[2/4]")) && timer.elapsed() < 240000
                && process.state() == QProcess::Running) {
                process.waitForReadyRead(200);
                err += QString::fromUtf8(process.readAllStandardError());
            }
            QVERIFY2(err.contains(QStringLiteral("[2/4]")), qPrintable(err));
            // kill() gives the process no chance to tidy up, so the run-state file is whatever it
            // last wrote.
            process.kill();
            process.waitForFinished();
        }
        QFile stateFile(ClientRunState::fileIn(tables()));
        QVERIFY(stateFile.open(QIODevice::ReadOnly));
        QString reason;
        const std::optional<ClientRunState> state = ClientRunState::fromJson(stateFile.readAll(), &reason);
        QVERIFY2(state, qPrintable(reason));
        // At least two clients are finished once "[2/4]" is reported; the process may have gone
        // further before the kill.
        QVERIFY(state->nextIndex() >= 2);
        const int finishedBefore = state->nextIndex();

        // Sessions left by the killed process are closed and the log cleared, so the counts below
        // cover only the resumed run.
        m_portal.state().closeAllSessions();
        m_portal.state().clearLog();
        const CliRun run = runCli(arguments, password());
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // The resumed run skips the first two clients and still reaches the fourth.
        QVERIFY(!run.err.contains(QStringLiteral("[1/4]")));
        QVERIFY(!run.err.contains(QStringLiteral("[2/4]")));
        QVERIFY(run.err.contains(QStringLiteral("[4/4]")));
        // The login types the first client it is for, and the client page takes it again.
        QStringList chosen = m_portal.state().clientChoices();
        QVERIFY(!chosen.contains(afms.at(0)));
        QVERIFY(!chosen.contains(afms.at(1)));
        // After removing duplicates, each remaining client counts once: with finishedBefore 2, two
        // distinct AFMs of the four were chosen.
        chosen.removeDuplicates();
        QCOMPARE(int(chosen.size()), int(afms.size()) - finishedBefore);
        // The resumed run needs only one login for all the remaining clients.
        QCOMPARE(m_portal.state().loginAttempts().size(), 1);
        for (const QString &afm : afms)
            QVERIFY(QFile::exists(ClientWorksheetFile::fileOf(tables(), afm)));
    }
};

QTEST_MAIN(TestFetchClientsCli)
#include "TestFetchClientsCli.moc"
