// The year fetch against a portal that behaves as real sites do at times: a report
// that arrives after the fetch has given up on it, pages with a picture that never
// arrives. The real embedded browser against the local test portal, pauses scaled.
#include "support/FetchFixture.h"

#include "portal/browser/BrowserWindow.h"
#include "support/BrowserTestMain.h"
#include "testportal/PortalPages.h"

using namespace FetchFixture;

namespace {

constexpr double PauseScale = 0.05;
// Later than a fetch without extra time waits for its report at a quarter of the
// polling limits (3 s x 0.05 + 11 s x 0.25).
constexpr int LateReportMs = 5000;

} // namespace

class TestUnrulyPortal : public QObject
{
    Q_OBJECT

private:
    LocalPortal m_portal;

private slots:
    void initTestCase() { QVERIFY(m_portal.start()); }

    void init() { FetchFixture::resetPortal(m_portal); }

    // The 2016 report comes after the fetch gave up on it ("Προσωρινή αδυναμία..."). The 2017 fetch that follows reads
    // its own report, or none, never the 2016 one: the same taxpayer's, so the tax number check would pass.
    void lateReportIsNotReadForAnotherYear_data()
    {
        QTest::addColumn<bool>("nextLate");
        QTest::newRow("next report on time") << false;
        QTest::newRow("next report late as well") << true;
    }

    void lateReportIsNotReadForAnotherYear()
    {
        QFETCH(bool, nextLate);
        const SampleTaxpayer taxpayer = sample(0);
        QVERIFY(taxpayer.returns.value(2016).amounts != taxpayer.returns.value(2017).amounts);
        m_portal.setFault(PortalFault::LateReport);
        m_portal.state().setLateReportMs(LateReportMs);
        Rig rig(m_portal, PauseScale, 0.25);

        FetchRequest first = requestFor(taxpayer, 2016);
        first.extraSeconds = 0;
        QCOMPARE(int(rig.fetch.run(first).outcome), int(FetchOutcome::NoReportWindow));
        // The fetch closes every window it opened when it ends, so the late report has
        // at most a window of its own to land in; either way the next fetch must read
        // its own year.
        QTest::qWait(LateReportMs + 500);

        m_portal.setFault(PortalFault::LateReport, nextLate);
        FetchRequest second = requestFor(taxpayer, 2017);
        second.extraSeconds = 0;
        const FetchResult result = rig.fetch.run(second);

        if (nextLate) {
            QCOMPARE(int(result.outcome), int(FetchOutcome::NoReportWindow));
            QCOMPARE(rig.dialogs.messages, QStringList(2, YearFetch::NoReportWindowMessage));
            QVERIFY(rig.worksheet.grid().cell(taxpayerColumn(2017), WorksheetLayout::TaxedIncomeRow).isEmpty());
            QCOMPARE(result.values.value(301), 0.0);
            return;
        }
        QCOMPARE(int(result.outcome), int(FetchOutcome::Read));
        QCOMPARE(rig.dialogs.messages, QStringList { YearFetch::NoReportWindowMessage });
        const auto expected = expectedWorksheet(rig.dialogs, taxpayer.returns.value(2017), 2017);
        const QString difference = firstDifference(rig.worksheet.grid(), expected->grid());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // Every page of the portal shows a picture whose request is never answered, so no
    // page ever finishes loading: the login (the taxpayer's and the accountant's), the
    // year page, the print page and the report work all the same.
    void fetchesAlthoughAPictureNeverArrives_data()
    {
        QTest::addColumn<bool>("accountant");
        QTest::addColumn<int>("year");
        QTest::newRow("taxpayer, print page") << false << 2010;
        QTest::newRow("taxpayer, report") << false << 2016;
        QTest::newRow("accountant, print page in frames") << true << 2005;
    }

    void fetchesAlthoughAPictureNeverArrives()
    {
        QFETCH(bool, accountant);
        QFETCH(int, year);
        m_portal.setFault(PortalFault::HangingImage);
        Rig rig(m_portal, PauseScale, 1.0);
        const SampleTaxpayer taxpayer = sample(0);
        const FetchRequest request = accountant ? accountantRequest(taxpayer.afm, year) : requestFor(taxpayer, year);

        const FetchResult result = rig.fetch.run(request);
        QVERIFY2(result.outcome == FetchOutcome::Read, qPrintable(result.reason));
        QVERIFY(rig.dialogs.messages.isEmpty());
        QVERIFY(m_portal.requestCount(PortalPages::HangingImagePath) > 0);
        const auto expected = expectedWorksheet(rig.dialogs, taxpayer.returns.value(year), year);
        const QString difference = firstDifference(rig.worksheet.grid(), expected->grid());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
};

KEROVAN_BROWSER_TEST_MAIN(TestUnrulyPortal)
#include "TestUnrulyPortal.moc"
