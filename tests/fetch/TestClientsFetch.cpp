// The accountant's many-clients run end to end against the local test portal: five
// clients in one session with one login, each worksheet as the single-client batch
// leaves it; a client the portal refuses; a session the portal ends mid-run; a Stop
// and a resume that does not fetch a finished client again; the backup of a
// worksheet that is overwritten.
#include "support/FetchFixture.h"

#include "portal/browser/BatchFetch.h"
#include "portal/browser/ClientsFetch.h"
#include "records/ClientWorksheetFile.h"
#include "records/E1SideFile.h"
#include "records/GridFile.h"
#include "support/BrowserTestMain.h"
#include "worksheet/KeptE1Values.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace FetchFixture;

namespace {

constexpr double PauseScale = 0.05;
// A print page year through the 2005 chooser, one through its own page, a report year.
const QList<int> RunYears { 2016, 2010, 2005 };
// Every generation of the year pages, the print-page years on both sides of each other.
const QList<int> MixedYears { 2023, 2020, 2016, 2014, 2013, 2010, 2006, 2003 };

QStringList afmsOf(const QList<SampleTaxpayer> &clients)
{
    QStringList afms;
    for (const SampleTaxpayer &client : clients)
        afms << client.afm;
    return afms;
}

QString stateText(const ClientRunState &state)
{
    QStringList lines;
    for (const ClientRunClient &client : state.clients)
        lines << QStringLiteral("%1 %2 %3 [%4]")
                     .arg(client.afm)
                     .arg(int(client.status))
                     .arg(client.reason, client.yearFailures.join(QLatin1Char('|')));
    return lines.join(QLatin1Char('\n'));
}

} // namespace

class TestClientsFetch : public QObject
{
    Q_OBJECT

private:
    LocalPortal m_portal;
    std::unique_ptr<QTemporaryDir> m_dir;

    QString tables() const { return m_dir->filePath(QStringLiteral("Tables")); }

    ClientRunRequest request(
        const QStringList &afms, const ClientYearChoice &years = ClientYearChoice::years(RunYears)) const
    {
        const SampleAccountant accountant = m_portal.state().accountant();
        ClientRunRequest r;
        r.tablesFolder = tables();
        r.afms = afms;
        r.years = years;
        r.userName = accountant.username;
        r.password = accountant.password;
        r.extraSeconds = 10;
        return r;
    }

    // A client's worksheet as the run saved it, with its kept E1 values.
    void loadSaved(const QString &afm, Worksheet &saved, KeptE1Values &kept) const
    {
        bool existed = false;
        QString sideProblem;
        QVERIFY(
            ClientWorksheetFile::load(ClientWorksheetFile::fileOf(tables(), afm), saved, kept, &existed, &sideProblem)
                .ok());
        QVERIFY(existed);
        QVERIFY(sideProblem.isEmpty());
    }

    int clientChoices(const QString &afm) const { return int(m_portal.state().clientChoices().count(afm)); }

private slots:
    void initTestCase() { QVERIFY(m_portal.start()); }

    void init()
    {
        resetPortalForOffice(m_portal, 5);
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    // Five clients, three years each, one login and one logout; each saved worksheet is
    // the one the single-client batch makes of the same client, with its kept values.
    void fiveClientsInOneSession_data()
    {
        QTest::addColumn<int>("pace");
        QTest::newRow("fast pace") << int(FetchPace::Fast);
        QTest::newRow("fixed pace") << int(FetchPace::Fixed);
    }

    void fiveClientsInOneSession()
    {
        QFETCH(int, pace);
        const QList<SampleTaxpayer> clients = SampleTaxpayers::office(5);
        ClientsRig rig(m_portal, FetchPace(pace), PauseScale);
        QSignalSpy started(&rig.run, &ClientsFetch::clientStarted);
        const ClientRunOutcome outcome = rig.run.run(request(afmsOf(clients)));
        QVERIFY2(outcome.allRead(), qPrintable(stateText(outcome.state) + outcome.loginFailure));
        QCOMPARE(started.size(), 5);
        QCOMPARE(m_portal.state().loginAttempts().size(), 1);
        QCOMPARE(m_portal.requestCount(QStringLiteral("/webtax/incomefp/logout.do")), 1);
        QCOMPARE(m_portal.state().openSessionCount(), 0);
        QTRY_VERIFY(rig.browser.windows().isEmpty());
        QVERIFY(rig.dialogs.messages.isEmpty());
        QVERIFY(QFile::exists(ClientsFetch::stateFile(tables())));

        for (int i = 0; i < clients.size(); ++i) {
            const SampleTaxpayer &client = clients.at(i);
            m_portal.state().closeAllSessions();
            Rig single(m_portal, PauseScale, 1.0);
            single.fetch.setPace(FetchPace(pace));
            BatchFetch batch(single.fetch);
            const BatchResult expected = batch.run(accountantRequest(client.afm, 0), RunYears);
            QVERIFY2(expected.allRead(), qPrintable(expected.summary()));

            Worksheet saved(single.dialogs);
            KeptE1Values kept;
            loadSaved(client.afm, saved, kept);
            const QString difference = firstDifference(saved.grid(), single.worksheet.grid());
            QVERIFY2(difference.isEmpty(), qPrintable(client.afm + QLatin1Char(' ') + difference));
            QCOMPARE(kept.years(), (QList<int> { 2005, 2010, 2016 }));
            const ClientRunClient &done = outcome.state.clients.at(i);
            QCOMPARE(done.yearsRead, RunYears);
            QCOMPARE(done.finalBalance,
                saved.grid().cell(WorksheetLayout::taxpayerColumn(2025), WorksheetLayout::FinalBalanceRow));
        }
    }

    // Whichever window the portal shows the print page in (its own window replaced
    // included), at both paces: every client's years across 2003..2023 read in one
    // login, each client's own figures, and the run ends with the logout.
    void everyPrintPageWindow_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("pace");
        for (const PrintPageWindow window : PrintPageWindows::all()) {
            for (const FetchPace pace : { FetchPace::Fixed, FetchPace::Fast }) {
                const QString name = PrintPageWindows::name(window) + QStringLiteral(", ") + FetchPaces::name(pace);
                QTest::newRow(qPrintable(name)) << int(window) << int(pace);
            }
        }
    }

    void everyPrintPageWindow()
    {
        QFETCH(int, window);
        QFETCH(int, pace);
        m_portal.state().setPrintPageWindow(PrintPageWindow(window));
        // Two clients with a return in every year asked for.
        const QList<SampleTaxpayer> office = SampleTaxpayers::office(3);
        const QList<SampleTaxpayer> clients { office.at(0), office.at(2) };
        ClientsRig rig(m_portal, FetchPace(pace), PauseScale);
        const ClientRunOutcome outcome = rig.run.run(request(afmsOf(clients), ClientYearChoice::years(MixedYears)));
        QVERIFY2(outcome.allRead(), qPrintable(stateText(outcome.state) + outcome.loginFailure));
        QCOMPARE(m_portal.state().loginAttempts().size(), 1);
        QCOMPARE(m_portal.requestCount(QStringLiteral("/webtax/incomefp/logout.do")), 1);
        QCOMPARE(m_portal.state().openSessionCount(), 0);
        QTRY_VERIFY(rig.browser.windows().isEmpty());
        QVERIFY(rig.dialogs.messages.isEmpty());
        for (int i = 0; i < clients.size(); ++i) {
            const SampleTaxpayer &client = clients.at(i);
            QCOMPARE(outcome.state.clients.at(i).yearsRead, MixedYears);
            Worksheet saved(m_dialogsForFiles);
            KeptE1Values kept;
            loadSaved(client.afm, saved, kept);
            for (const int year : MixedYears) {
                QVERIFY(kept.year(year));
                QCOMPARE(kept.year(year)->values.value(301), client.returns.value(year).amounts.value(301));
            }
        }
    }

    // The portal refuses a client, at the login (the first client) or at a switch: it
    // is reported with the reason, nothing of it is written, and the run goes on to the
    // others in the same session, each with its own figures.
    void refusedClientIsReported_data()
    {
        QTest::addColumn<int>("refusedAt");
        QTest::newRow("the first client, at the login") << 0;
        QTest::newRow("the second client, at the switch") << 1;
    }

    void refusedClientIsReported()
    {
        QFETCH(int, refusedAt);
        m_portal.setFault(PortalFault::UnauthorisedClient);
        // The portal refuses the second client of the office.
        QStringList afms = afmsOf(SampleTaxpayers::office(3));
        afms.swapItemsAt(1, refusedAt);
        ClientsRig rig(m_portal, FetchPace::Fast, PauseScale);
        const ClientRunOutcome outcome = rig.run.run(request(afms, ClientYearChoice::lastYear()));
        QVERIFY(!outcome.allRead());
        QVERIFY(outcome.loginFailure.isEmpty());
        const QList<ClientRunClient> &state = outcome.state.clients;
        QStringList read;
        for (int i = 0; i < afms.size(); ++i) {
            if (i == refusedAt) {
                QCOMPARE(state.at(i).status, ClientRunStatus::Failed);
                QCOMPARE(state.at(i).reason, PortalSession::ClientRefusedMessage.arg(afms.at(i)));
                QVERIFY(!QFile::exists(ClientWorksheetFile::fileOf(tables(), afms.at(i))));
            } else {
                QVERIFY2(state.at(i).status == ClientRunStatus::Done, qPrintable(stateText(outcome.state)));
                QCOMPARE(state.at(i).yearsRead, (QList<int> { 2025 }));
                read << afms.at(i);
            }
        }
        QCOMPARE(m_portal.state().loginAttempts().size(), 1);
        QCOMPARE(m_portal.requestCount(QStringLiteral("/webtax/incomefp/logout.do")), 1);
        QCOMPARE(m_portal.state().openSessionCount(), 0);
        // Each worksheet read is its own, not the refused client's nor the other's.
        TextGrid first;
        TextGrid second;
        QVERIFY(GridFile::load(ClientWorksheetFile::fileOf(tables(), read.at(0)), first).ok());
        QVERIFY(GridFile::load(ClientWorksheetFile::fileOf(tables(), read.at(1)), second).ok());
        const int column = WorksheetLayout::taxpayerColumn(2025);
        QVERIFY(!first.cell(column, WorksheetLayout::TaxedIncomeRow).isEmpty());
        QVERIFY(!second.cell(column, WorksheetLayout::TaxedIncomeRow).isEmpty());
        QVERIFY(second.cell(column, WorksheetLayout::TaxedIncomeRow)
            != first.cell(column, WorksheetLayout::TaxedIncomeRow));
    }

    // The portal ends the session in the middle of the run: it is logged in again and
    // every client is read.
    void sessionEndedMidRun()
    {
        m_portal.state().setSessionPageLimit(12);
        const QStringList afms = afmsOf(SampleTaxpayers::office(3));
        ClientsRig rig(m_portal, FetchPace::Fast, PauseScale);
        const ClientRunOutcome outcome = rig.run.run(request(afms, ClientYearChoice::years({ 2016, 2014 })));
        QVERIFY2(outcome.allRead(), qPrintable(stateText(outcome.state) + outcome.loginFailure));
        QVERIFY(m_portal.state().loginAttempts().size() >= 2);
        // The last session of the run ends with the logout.
        QCOMPARE(m_portal.requestCount(QStringLiteral("/webtax/incomefp/logout.do")), 1);
        QCOMPARE(m_portal.state().openSessionCount(), 0);
    }

    // Stop after the first client; the next start with the same choice goes on with
    // the second, and the first is not fetched again. A different choice starts anew.
    void stopAndResume()
    {
        const QStringList afms = afmsOf(SampleTaxpayers::office(3));
        {
            ClientsRig rig(m_portal, FetchPace::Fast, PauseScale);
            connect(&rig.run, &ClientsFetch::clientFinished, &rig.run, [&rig](int index) {
                if (index == 0)
                    rig.run.stop();
            });
            const ClientRunOutcome outcome = rig.run.run(request(afms));
            QVERIFY(outcome.stopped);
            QCOMPARE(outcome.state.count(ClientRunStatus::Done), 1);
            QCOMPARE(outcome.state.nextIndex(), 1);
            QCOMPARE(m_portal.state().openSessionCount(), 0);
        }
        QVERIFY(clientChoices(afms.at(0)) >= 1);
        m_portal.state().clearLog();

        ClientsRig rig(m_portal, FetchPace::Fast, PauseScale);
        QSignalSpy started(&rig.run, &ClientsFetch::clientStarted);
        const ClientRunOutcome outcome = rig.run.run(request(afms));
        QVERIFY2(outcome.allRead(), qPrintable(stateText(outcome.state)));
        QCOMPARE(started.size(), 2);
        QCOMPARE(started.first().at(0).toInt(), 1);
        QCOMPARE(clientChoices(afms.at(0)), 0);
        QVERIFY(clientChoices(afms.at(1)) >= 1);
        QVERIFY(clientChoices(afms.at(2)) >= 1);
        QVERIFY(outcome.state.finished);

        // A finished run, started again, begins a new one.
        m_portal.state().clearLog();
        const ClientRunOutcome again = rig.run.run(request(afms.mid(0, 1), ClientYearChoice::lastYear()));
        QVERIFY(again.allRead());
        QVERIFY(clientChoices(afms.at(0)) >= 1);
    }

    // A worksheet that is overwritten is first copied, with its side file, to Backup/.
    void overwrittenWorksheetIsBackedUp()
    {
        const SampleTaxpayer client = SampleTaxpayers::office(1).first();
        const QString file = ClientWorksheetFile::fileOf(tables(), client.afm);
        QVERIFY(QDir().mkpath(tables()));
        Worksheet before(m_dialogsForFiles);
        before.grid().setCell(WorksheetLayout::taxpayerColumn(2025), WorksheetLayout::CarRow, QStringLiteral("777,00"));
        KeptE1Values kept;
        E1Values e1;
        e1.setValue(301, 1.0);
        kept.keep(2003, e1, KeptE1Values::CommandLineSource, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC));
        QVERIFY(ClientWorksheetFile::save(before, kept, file).ok());
        QFile original(file);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray originalBytes = original.readAll();

        ClientsRig rig(m_portal, FetchPace::Fast, PauseScale);
        const ClientRunOutcome outcome = rig.run.run(request({ client.afm }, ClientYearChoice::lastYear()));
        QVERIFY2(outcome.allRead(), qPrintable(stateText(outcome.state)));
        const QStringList backups
            = QDir(tables() + QStringLiteral("/Backup")).entryList({ client.afm + QStringLiteral("_2026.*.grd") });
        QCOMPARE(backups.size(), 1);
        QFile backup(tables() + QStringLiteral("/Backup/") + backups.first());
        QVERIFY(backup.open(QIODevice::ReadOnly));
        QCOMPARE(backup.readAll(), originalBytes);
        QVERIFY(QFile::exists(E1SideFile::fileFor(backup.fileName())));
        // The kept values of the earlier years stay beside the new ones.
        const E1SideFile::Loaded side = E1SideFile::load(E1SideFile::fileFor(file));
        QCOMPARE(side.kept.years(), (QList<int> { 2003, 2025 }));
    }

private:
    QueuedDialogs m_dialogsForFiles;
};

KEROVAN_BROWSER_TEST_MAIN(TestClientsFetch)
#include "TestClientsFetch.moc"
