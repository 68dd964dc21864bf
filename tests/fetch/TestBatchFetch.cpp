// The fetch of many years in one portal session, end to end against the local test
// portal: every route of the year page in one batch for a taxpayer and for the
// accountant, compared with the single-year fetches; a missing year, a session the
// portal ends, Stop, a report of another tax number, late pages at the fast pace.
#include "support/FetchFixture.h"

#include "portal/browser/BatchFetch.h"
#include "portal/browser/BrowserWindow.h"
#include "support/BrowserTestMain.h"
#include "worksheet/YearApply.h"

#include <QSignalSpy>
#include <QTimer>

using namespace FetchFixture;

namespace {

constexpr double PauseScale = 0.05;

// One route of the year page each: through the 2005 menu, the 2005 chooser, the year
// page with its print page, the assessment report.
const QList<int> RouteYears { 2016, 2010, 2005, 2003 };

struct BatchRig : Rig
{
    BatchRig(const LocalPortal &portal, double limitScale, FetchPace pace)
        : Rig(portal, PauseScale, limitScale)
        , batch(fetch)
    {
        fetch.setPace(pace);
    }

    BatchFetch batch;
};

FetchRequest batchRequest(bool accountant, const SampleTaxpayer &taxpayer)
{
    return accountant ? accountantRequest(taxpayer.afm, 0) : requestFor(taxpayer, 0);
}

QString resultsText(const BatchResult &batch)
{
    QStringList lines;
    for (const BatchYearResult &year : batch.years)
        lines << QStringLiteral("%1: %2").arg(year.year).arg(
            year.result.reachedReading() ? QStringLiteral("read") : year.result.reason);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

class TestBatchFetch : public QObject
{
    Q_OBJECT

private:
    LocalPortal m_portal;

    bool taxpayerFilled(const Worksheet &worksheet, int year) const
    {
        return !worksheet.grid().cell(taxpayerColumn(year), WorksheetLayout::TaxedIncomeRow).isEmpty();
    }

private slots:
    void initTestCase() { QVERIFY(m_portal.start()); }

    void init() { FetchFixture::resetPortal(m_portal); }

    void yearsComeNewestFirstFrom2003()
    {
        QCOMPARE(BatchFetch::batchYears({ 2001, 2010, 2003, 2025, 2010, 2002, 2014 }),
            (QList<int> { 2025, 2014, 2010, 2003 }));
    }

    // One login, one logout, every window closed, and each year's columns exactly as
    // the single-year fetch of that year leaves them.
    void batchMatchesTheSingleFetches_data()
    {
        QTest::addColumn<bool>("accountant");
        QTest::addColumn<int>("pace");
        QTest::newRow("taxpayer, fixed pace") << false << int(FetchPace::Fixed);
        QTest::newRow("taxpayer, fast pace") << false << int(FetchPace::Fast);
        QTest::newRow("accountant, fast pace") << true << int(FetchPace::Fast);
    }

    void batchMatchesTheSingleFetches()
    {
        QFETCH(bool, accountant);
        QFETCH(int, pace);
        const SampleTaxpayer taxpayer = sample(accountant ? 2 : 0);
        // The single fetches, one after the other, at the fixed pace.
        Rig singles(m_portal, PauseScale, 1.0);
        for (const int year : RouteYears) {
            FetchRequest request = batchRequest(accountant, taxpayer);
            request.year = year;
            const FetchResult result = singles.fetch.run(request);
            QVERIFY2(result.reachedReading(), qPrintable(result.reason));
        }
        m_portal.state().closeAllSessions();
        m_portal.state().clearLog();

        BatchRig rig(m_portal, 1.0, FetchPace(pace));
        QSignalSpy started(&rig.batch, &BatchFetch::yearStarted);
        const BatchResult batch = rig.batch.run(batchRequest(accountant, taxpayer), RouteYears);
        QVERIFY2(batch.allRead(), qPrintable(resultsText(batch)));
        QCOMPARE(batch.yearsRead(), RouteYears);
        QVERIFY(!batch.stopped);
        QCOMPARE(started.size(), RouteYears.size());
        QCOMPARE(started.last().at(1).toInt(), RouteYears.size());
        QVERIFY2(rig.dialogs.messages.isEmpty(), qPrintable(rig.dialogs.messages.join(QLatin1Char('\n'))));
        const QString difference = firstDifference(rig.worksheet.grid(), singles.worksheet.grid());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        for (const int year : RouteYears)
            QVERIFY(taxpayerFilled(rig.worksheet, year));

        QCOMPARE(m_portal.state().loginAttempts().size(), 1);
        QCOMPARE(m_portal.requestCount(QStringLiteral("/webtax/incomefp/logout.do")), 1);
        QCOMPARE(m_portal.state().openSessionCount(), 0);
        QTRY_VERIFY(rig.browser.windows().isEmpty());
        QVERIFY(!rig.fetch.isRunning());
    }

    // A year without a return (its page has no print button) fails with its reason and
    // leaves its columns; the years around it are read.
    void missingYearInTheMiddle()
    {
        const SampleTaxpayer taxpayer = sample(0);
        QVERIFY(m_portal.state().removeReturn(taxpayer.afm, 2011));
        BatchRig rig(m_portal, 0.25, FetchPace::Fast);
        rig.worksheet.grid().setCell(taxpayerColumn(2011), WorksheetLayout::CarRow, QStringLiteral("999,00"));
        const BatchResult batch = rig.batch.run(requestFor(taxpayer, 0), { 2012, 2011, 2010 });
        QCOMPARE(batch.yearsRead(), (QList<int> { 2012, 2010 }));
        const QList<BatchYearResult> failed = batch.failures();
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().year, 2011);
        QCOMPARE(int(failed.first().result.outcome), int(FetchOutcome::ButtonMissing));
        QVERIFY(batch.summary().contains(QStringLiteral("2011: ") + failed.first().result.reason));
        QCOMPARE(rig.worksheet.grid().cell(taxpayerColumn(2011), WorksheetLayout::CarRow), QStringLiteral("999,00"));
        QVERIFY(!taxpayerFilled(rig.worksheet, 2011));
        QVERIFY(taxpayerFilled(rig.worksheet, 2012));
        QVERIFY(taxpayerFilled(rig.worksheet, 2010));
        QVERIFY(rig.dialogs.messages.isEmpty());
    }

    // The portal ends the session after six pages (the latest year's page, the year
    // chooser, then two pages for each of 2013 and 2011): 2010 finds the login form,
    // logs in once more and is read.
    void sessionEndedHalfwayLogsInAgainOnce_data()
    {
        QTest::addColumn<int>("pace");
        QTest::newRow("fixed pace") << int(FetchPace::Fixed);
        QTest::newRow("fast pace") << int(FetchPace::Fast);
    }

    void sessionEndedHalfwayLogsInAgainOnce()
    {
        QFETCH(int, pace);
        m_portal.state().setSessionPageLimit(6);
        const SampleTaxpayer taxpayer = sample(0);
        BatchRig rig(m_portal, 0.25, FetchPace(pace));
        const BatchResult batch = rig.batch.run(requestFor(taxpayer, 0), { 2013, 2011, 2010 });
        QVERIFY2(batch.allRead(), qPrintable(resultsText(batch)));
        QCOMPARE(m_portal.state().loginAttempts().size(), 2);
        Worksheet expected(rig.dialogs);
        for (const int year : { 2013, 2011, 2010 }) {
            E1Values values;
            fillE1(values, taxpayer.returns.value(year), false, year);
            applyYear(expected, year, values);
        }
        const QString difference = firstDifference(rig.worksheet.grid(), expected.grid());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QTRY_VERIFY(rig.browser.windows().isEmpty());
    }

    // Stop while the second year runs: the first stays read, the others are not
    // reached, the browser's windows are closed and the next run works.
    void stopInTheMiddle()
    {
        m_portal.setSlowPage(QStringLiteral("print=E1"), 1500);
        const SampleTaxpayer taxpayer = sample(0);
        BatchRig rig(m_portal, 1.0, FetchPace::Fast);
        connect(&rig.batch, &BatchFetch::yearStarted, this, [&](int, int index) {
            if (index == 2)
                QTimer::singleShot(200, &rig.batch, &BatchFetch::stop);
        });
        const BatchResult batch = rig.batch.run(requestFor(taxpayer, 0), { 2013, 2012, 2010 });
        QVERIFY(batch.stopped);
        QCOMPARE(batch.yearsRead(), QList<int> { 2013 });
        QCOMPARE(batch.notReached, (QList<int> { 2012, 2010 }));
        QVERIFY(batch.summary().contains(QStringLiteral("2012, 2010")));
        QVERIFY(taxpayerFilled(rig.worksheet, 2013));
        QVERIFY(!taxpayerFilled(rig.worksheet, 2012));
        QVERIFY(!taxpayerFilled(rig.worksheet, 2010));
        QVERIFY(rig.dialogs.messages.isEmpty());
        QTRY_VERIFY(rig.browser.windows().isEmpty());
        QVERIFY(!rig.fetch.isRunning());
        QVERIFY(!rig.batch.isRunning());

        m_portal.state().clearSlowPages();
        QVERIFY(rig.batch.run(requestFor(taxpayer, 0), { 2012 }).allRead());
    }

    // Reports of another tax number: those years fail with the message (no box), the
    // print-page year between them is read.
    void reportOfAnotherTaxpayerInTheMiddle()
    {
        m_portal.setFault(PortalFault::ReportOfAnotherAfm);
        const SampleTaxpayer taxpayer = sample(0);
        BatchRig rig(m_portal, 0.25, FetchPace::Fast);
        const BatchResult batch = rig.batch.run(requestFor(taxpayer, 0), { 2016, 2010, 2014 });
        QCOMPARE(batch.yearsRead(), QList<int> { 2010 });
        QCOMPARE(batch.failures().size(), 2);
        for (const BatchYearResult &failed : batch.failures())
            QCOMPARE(failed.result.reason, YearFetch::OtherTaxpayerMessage);
        QVERIFY(!taxpayerFilled(rig.worksheet, 2016));
        QVERIFY(taxpayerFilled(rig.worksheet, 2010));
        QVERIFY(rig.dialogs.messages.isEmpty());
        QCOMPARE(m_portal.state().loginAttempts().size(), 1);
    }

    // Pages later than the old fixed pauses are awaited at the fast pace, within the
    // polling limits, and read with the right values.
    void latePagesAtTheFastPace()
    {
        m_portal.setSlowPage(QStringLiteral("print"), 1500);
        m_portal.setSlowPage(QStringLiteral("rwservlet"), 1500);
        const SampleTaxpayer taxpayer = sample(2);
        BatchRig rig(m_portal, 1.0, FetchPace::Fast);
        const BatchResult batch = rig.batch.run(requestFor(taxpayer, 0), { 2016, 2004, 2010 });
        QVERIFY2(batch.allRead(), qPrintable(resultsText(batch)));
        Worksheet expected(rig.dialogs);
        for (const int year : { 2016, 2004, 2010 }) {
            E1Values values;
            fillE1(values, taxpayer.returns.value(year), year >= 2014, year);
            applyYear(expected, year, values);
        }
        const QString difference = firstDifference(rig.worksheet.grid(), expected.grid());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // A failed login ends the run at once: no year is tried twice, the reason is told.
    void loginFailureEndsTheRun()
    {
        m_portal.setFault(PortalFault::RejectPassword);
        BatchRig rig(m_portal, 0.25, FetchPace::Fast);
        const BatchResult batch = rig.batch.run(requestFor(sample(0), 0), { 2016, 2010 });
        QCOMPARE(batch.years.size(), 1);
        QVERIFY(batch.loginFailure.startsWith(YearFetch::LoginFailedMessage.arg(QString())));
        QVERIFY(batch.summary().contains(batch.loginFailure));
        QVERIFY(batch.yearsRead().isEmpty());
        QCOMPARE(m_portal.state().loginAttempts().size(), 1);
        QTRY_VERIFY(rig.browser.windows().isEmpty());
    }
};

KEROVAN_BROWSER_TEST_MAIN(TestBatchFetch)
#include "TestBatchFetch.moc"
