// The fetch whichever window the portal shows the E1 print page in: a window named for
// it, a new window each time, or the year page's own window replaced by the print page.
// The batch and the single fetches across 2003..2023, at both paces, read every year,
// log in as often as they should and always log out.
#include "FetchFixture.h"

#include "portal/browser/BatchFetch.h"
#include "portal/browser/BrowserWindow.h"
#include "support/BrowserTestMain.h"
#include "worksheet/YearApply.h"

using namespace FetchFixture;

namespace {

constexpr double PauseScale = 0.05;

// Every generation of the year pages: the 2005 menu, the year pages with their print
// page, the assessment reports; the print-page years on both sides of each other.
const QList<int> MixedYears{2023, 2020, 2016, 2014, 2013, 2010, 2006, 2003};

QString resultsText(const QList<std::pair<int, FetchResult>> &results)
{
    QStringList lines;
    for (const auto &[year, result] : results)
        lines << QStringLiteral("%1: %2").arg(year).arg(result.reachedReading() ? QStringLiteral("read") : result.reason);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

class TestPrintPageWindows : public QObject
{
    Q_OBJECT

private:
    LocalPortal m_portal;

    void addRows()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("pace");
        for (const PrintPageWindow window : PrintPageWindows::all()) {
            for (const FetchPace pace : {FetchPace::Fixed, FetchPace::Fast}) {
                const QString name = PrintPageWindows::name(window) + QStringLiteral(", ") + FetchPaces::name(pace);
                QTest::newRow(qPrintable(name)) << int(window) << int(pace);
            }
        }
    }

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

    void init()
    {
        m_portal.state().clearFaults();
        m_portal.state().clearSlowPages();
        m_portal.state().clearLog();
        m_portal.state().closeAllSessions();
        m_portal.state().setTaxpayers(SampleTaxpayers::all());
    }

    // One login, every year read, one logout, no window left.
    void batchReadsEveryYear_data() { addRows(); }

    void batchReadsEveryYear()
    {
        QFETCH(int, window);
        QFETCH(int, pace);
        m_portal.state().setPrintPageWindow(PrintPageWindow(window));
        const SampleTaxpayer taxpayer = sample(0);
        Rig rig(m_portal, PauseScale, 1.0);
        rig.fetch.setPace(FetchPace(pace));
        BatchFetch batch(rig.fetch);

        const BatchResult result = batch.run(requestFor(taxpayer, 0), MixedYears);
        QList<std::pair<int, FetchResult>> results;
        for (const BatchYearResult &year : result.years)
            results.append({year.year, year.result});
        QVERIFY2(result.allRead(), qPrintable(resultsText(results)));
        QCOMPARE(result.yearsRead(), MixedYears);
        const QString difference = differenceFromReturns(rig.worksheet, taxpayer, rig.dialogs);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QVERIFY2(rig.dialogs.messages.isEmpty(), qPrintable(rig.dialogs.messages.join(QLatin1Char('\n'))));

        QCOMPARE(m_portal.state().loginAttempts().size(), 1);
        QCOMPARE(m_portal.requestCount(QStringLiteral("/webtax/incomefp/logout.do")), 1);
        QCOMPARE(m_portal.state().openSessionCount(), 0);
        QTRY_VERIFY(rig.browser.windows().isEmpty());
    }

    // Each year's button on its own: a login and a logout each, the print-page years
    // included, and every year read into the one worksheet.
    void singleFetchesReadEveryYear_data() { addRows(); }

    void singleFetchesReadEveryYear()
    {
        QFETCH(int, window);
        QFETCH(int, pace);
        m_portal.state().setPrintPageWindow(PrintPageWindow(window));
        const SampleTaxpayer taxpayer = sample(0);
        Rig rig(m_portal, PauseScale, 1.0);
        rig.fetch.setPace(FetchPace(pace));

        QList<std::pair<int, FetchResult>> results;
        bool allRead = true;
        for (const int year : MixedYears) {
            const FetchResult result = rig.fetch.run(requestFor(taxpayer, year));
            results.append({year, result});
            allRead = allRead && result.reachedReading();
        }
        QVERIFY2(allRead, qPrintable(resultsText(results)));
        const QString difference = differenceFromReturns(rig.worksheet, taxpayer, rig.dialogs);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QVERIFY2(rig.dialogs.messages.isEmpty(), qPrintable(rig.dialogs.messages.join(QLatin1Char('\n'))));

        QCOMPARE(m_portal.state().loginAttempts().size(), MixedYears.size());
        QCOMPARE(m_portal.requestCount(QStringLiteral("/webtax/incomefp/logout.do")), MixedYears.size());
        QCOMPARE(m_portal.state().openSessionCount(), 0);
        QTRY_VERIFY(rig.browser.windows().isEmpty());
    }
};

KEROVAN_BROWSER_TEST_MAIN(TestPrintPageWindows)
#include "TestPrintPageWindows.moc"
