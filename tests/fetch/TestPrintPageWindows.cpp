// The fetch whichever window the portal shows the E1 print page in: a window named for
// it, a new window each time, or the year page's own window replaced by the print page.
// The batch and the single fetches across 2003..2023, at both paces, read every year,
// log in as often as they should and always log out; the portal session on its own
// switches from client to client in one login.
#include "support/FetchFixture.h"

#include "portal/browser/BrowserWindow.h"
#include "support/BrowserTestMain.h"
#include "worksheet/YearApply.h"

using namespace FetchFixture;

namespace {

constexpr double PauseScale = 0.05;

// Every generation of the year pages: the 2005 menu, the year pages with their print
// page, the assessment reports; the print-page years on both sides of each other.
const QList<int> MixedYears { 2023, 2020, 2016, 2014, 2013, 2010, 2006, 2003 };

QString resultsText(const QList<std::pair<int, FetchResult>> &results)
{
    QStringList lines;
    for (const auto &[year, result] : results)
        lines << QStringLiteral("%1: %2").arg(year).arg(
            result.reachedReading() ? QStringLiteral("read") : result.reason);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

class TestPrintPageWindows : public QObject
{
    Q_OBJECT

private:
    LocalPortal m_portal;

    // The worksheet as the years' fetches leave it, one after the other.
    static QString differenceFromReturns(const Worksheet &actual, const SampleTaxpayer &taxpayer, Dialogs &dialogs)
    {
        Worksheet expected(dialogs);
        for (const int year : MixedYears) {
            E1Values values;
            fillE1(values, taxpayer.returns.value(year), year >= 2014, year);
            applyYear(expected, year, values);
        }
        return firstDifference(actual.grid(), expected.grid());
    }

private slots:
    void initTestCase() { QVERIFY(m_portal.start()); }

    void init() { FetchFixture::resetPortal(m_portal); }

    // The batch: one login, every year read, one logout, no window left. The years'
    // buttons one by one: a login and a logout each, the print-page years included.
    void everyYearReadAndLoggedOut_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("pace");
        QTest::addColumn<bool>("batch");
        for (const PrintPageWindow window : PrintPageWindows::all()) {
            for (const FetchPace pace : { FetchPace::Fixed, FetchPace::Fast }) {
                for (const bool batch : { true, false }) {
                    const QString name = QStringLiteral("%1, %2, %3")
                                             .arg(PrintPageWindows::name(window), FetchPaces::name(pace),
                                                 batch ? QStringLiteral("batch") : QStringLiteral("single"));
                    QTest::newRow(qPrintable(name)) << int(window) << int(pace) << batch;
                }
            }
        }
    }

    void everyYearReadAndLoggedOut()
    {
        QFETCH(int, window);
        QFETCH(int, pace);
        QFETCH(bool, batch);
        m_portal.state().setPrintPageWindow(PrintPageWindow(window));
        const SampleTaxpayer taxpayer = sample(0);
        Rig rig(m_portal, PauseScale, 1.0);
        rig.fetch.setPace(FetchPace(pace));

        QList<std::pair<int, FetchResult>> results;
        if (batch) {
            for (const BatchYearResult &year : rig.batch.run(requestFor(taxpayer, 0), MixedYears).years)
                results.append({ year.year, year.result });
        } else {
            for (const int year : MixedYears)
                results.append({ year, rig.fetch.run(requestFor(taxpayer, year)) });
        }
        QList<int> read;
        for (const auto &[year, result] : std::as_const(results)) {
            if (result.reachedReading())
                read.append(year);
        }
        QVERIFY2(read == MixedYears, qPrintable(resultsText(results)));
        const QString difference = differenceFromReturns(rig.worksheet, taxpayer, rig.dialogs);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QVERIFY2(rig.dialogs.messages.isEmpty(), qPrintable(rig.dialogs.messages.join(QLatin1Char('\n'))));

        const int runs = batch ? 1 : int(MixedYears.size());
        QCOMPARE(m_portal.state().loginAttempts().size(), runs);
        QCOMPARE(m_portal.requestCount(QStringLiteral("/webtax/incomefp/logout.do")), runs);
        QCOMPARE(m_portal.state().openSessionCount(), 0);
        QTRY_VERIFY(rig.browser.windows().isEmpty());
    }

    // The session on its own, as a run over many clients uses it: one accountant's
    // login, a client's years, the switch to another client and its years, one logout;
    // each client's figures, whichever window the print page shows in.
    void sessionSwitchesClients_data()
    {
        QTest::addColumn<int>("window");
        for (const PrintPageWindow window : PrintPageWindows::all())
            QTest::newRow(qPrintable(PrintPageWindows::name(window))) << int(window);
    }

    void sessionSwitchesClients()
    {
        QFETCH(int, window);
        m_portal.state().setPrintPageWindow(PrintPageWindow(window));
        const SampleAccountant accountant = SampleTaxpayers::accountant();
        Rig rig(m_portal, PauseScale, 1.0);
        PortalSession &session = rig.session();
        session.start(FetchPace::Fast, 10);
        QVERIFY(session.login({ accountant.clientAfms.at(0), accountant.username, accountant.password, true }));
        QVERIFY(session.isLoggedIn());
        for (const QString &afm : { accountant.clientAfms.at(0), accountant.clientAfms.at(2) }) {
            if (afm != session.afm())
                QVERIFY2(session.switchClient(afm), qPrintable(session.failureReason()));
            QCOMPARE(session.afm(), afm);
            const SampleTaxpayer client = *m_portal.state().taxpayer(afm);
            for (const int year : { 2016, 2010, 2004 }) {
                const FetchResult result = session.fetchOne(year);
                QVERIFY2(result.reachedReading(),
                    qPrintable(QStringLiteral("%1 %2: %3").arg(afm).arg(year).arg(result.reason)));
                QCOMPARE(result.values.value(301), client.returns.value(year).amounts.value(301));
            }
        }
        QVERIFY(!session.sessionEnded());
        session.logout();
        QVERIFY(!session.isLoggedIn());
        QCOMPARE(m_portal.state().loginAttempts().size(), 1);
        QCOMPARE(m_portal.requestCount(QStringLiteral("/webtax/incomefp/logout.do")), 1);
        QCOMPARE(m_portal.state().openSessionCount(), 0);
        QTRY_VERIFY(rig.browser.windows().isEmpty());
    }
};

KEROVAN_BROWSER_TEST_MAIN(TestPrintPageWindows)
#include "TestPrintPageWindows.moc"
