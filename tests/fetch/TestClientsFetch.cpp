// The accountant's many-clients run end to end against the local test portal: five
// clients in one session with one login, each worksheet as the single-client batch
// leaves it; a client the portal refuses; a session the portal ends mid-run; a Stop
// and a resume that does not fetch a finished client again; the backup of a
// worksheet that is overwritten.
#include "support/FetchFixture.h"

#include "portal/browser/BatchFetch.h"
#include "portal/browser/ClientSwitch.h"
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

struct RunRig
{
    RunRig(const LocalPortal &portal, FetchPace pace)
        : hosts(hostsOf(portal))
        , clock(PauseScale, 1.0)
        , browser(PopupAllowList::forPortal(hosts))
        , driver(browser, clock, PortalAddresses(hosts))
        , run(driver, dialogs)
    {
        run.setPace(pace);
    }

    HostConfig hosts;
    WaitClock clock;
    QueuedDialogs dialogs;
    WebBrowser browser;
    BrowserDriver driver;
    ClientsFetch run;
};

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

    int clientChoices(const QString &afm) const { return int(m_portal.state().clientChoices().count(afm)); }

private slots:
    void initTestCase() { QVERIFY(m_portal.start()); }

    void init()
    {
        m_portal.state().clearFaults();
        m_portal.state().clearSlowPages();
        m_portal.state().setSessionPageLimit(0);
        m_portal.state().clearLog();
        m_portal.state().closeAllSessions();
        m_portal.state().setTaxpayers(SampleTaxpayers::withOffice(5));
        m_portal.state().setAccountant(SampleTaxpayers::officeAccountant(5));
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
        RunRig rig(m_portal, FetchPace(pace));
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
            bool existed = false;
            QString sideProblem;
            QVERIFY(ClientWorksheetFile::load(
                ClientWorksheetFile::fileOf(tables(), client.afm), saved, kept, &existed, &sideProblem)
                        .ok());
            QVERIFY(existed);
            QVERIFY(sideProblem.isEmpty());
            const QString difference = firstDifference(saved.grid(), single.worksheet.grid());
            QVERIFY2(difference.isEmpty(), qPrintable(client.afm + QLatin1Char(' ') + difference));
            QCOMPARE(kept.years(), (QList<int> { 2005, 2010, 2016 }));
            const ClientRunClient &done = outcome.state.clients.at(i);
            QCOMPARE(done.yearsRead, RunYears);
            QCOMPARE(done.finalBalance,
                saved.grid().cell(WorksheetLayout::taxpayerColumn(2025), WorksheetLayout::FinalBalanceRow));
        }
    }

    // The portal refuses the second client: it is reported with the reason, nothing of
    // it is written, and the run goes on to the others in the same session.
    void refusedClientIsReported()
    {
        m_portal.setFault(PortalFault::UnauthorisedClient);
        const QStringList afms = afmsOf(SampleTaxpayers::office(3));
        RunRig rig(m_portal, FetchPace::Fast);
        const ClientRunOutcome outcome = rig.run.run(request(afms, ClientYearChoice::lastYear()));
        QVERIFY(!outcome.allRead());
        QVERIFY(outcome.loginFailure.isEmpty());
        const QList<ClientRunClient> &state = outcome.state.clients;
        QCOMPARE(state.at(0).status, ClientRunStatus::Done);
        QCOMPARE(state.at(1).status, ClientRunStatus::Failed);
        QCOMPARE(state.at(1).reason, ClientSwitch::RefusedMessage.arg(afms.at(1)));
        QCOMPARE(state.at(2).status, ClientRunStatus::Done);
        QVERIFY(!QFile::exists(ClientWorksheetFile::fileOf(tables(), afms.at(1))));
        QCOMPARE(m_portal.state().loginAttempts().size(), 1);
        // The third client's worksheet is its own, not the refused one's nor the first's.
        QCOMPARE(state.at(2).yearsRead, (QList<int> { 2025 }));
        TextGrid first;
        TextGrid third;
        QVERIFY(GridFile::load(ClientWorksheetFile::fileOf(tables(), afms.at(0)), first).ok());
        QVERIFY(GridFile::load(ClientWorksheetFile::fileOf(tables(), afms.at(2)), third).ok());
        const int column = WorksheetLayout::taxpayerColumn(2025);
        QVERIFY(!third.cell(column, WorksheetLayout::TaxedIncomeRow).isEmpty());
        QVERIFY(
            third.cell(column, WorksheetLayout::TaxedIncomeRow) != first.cell(column, WorksheetLayout::TaxedIncomeRow));
    }

    // The portal ends the session in the middle of the run: it is logged in again and
    // every client is read.
    void sessionEndedMidRun()
    {
        m_portal.state().setSessionPageLimit(12);
        const QStringList afms = afmsOf(SampleTaxpayers::office(3));
        RunRig rig(m_portal, FetchPace::Fast);
        const ClientRunOutcome outcome = rig.run.run(request(afms, ClientYearChoice::years({ 2016, 2014 })));
        QVERIFY2(outcome.allRead(), qPrintable(stateText(outcome.state) + outcome.loginFailure));
        QVERIFY(m_portal.state().loginAttempts().size() >= 2);
    }

    // Stop after the first client; the next start with the same choice goes on with
    // the second, and the first is not fetched again. A different choice starts anew.
    void stopAndResume()
    {
        const QStringList afms = afmsOf(SampleTaxpayers::office(3));
        {
            RunRig rig(m_portal, FetchPace::Fast);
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

        RunRig rig(m_portal, FetchPace::Fast);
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

        RunRig rig(m_portal, FetchPace::Fast);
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
