/*
 * Drives WebBrowser and BrowserDriver against a local PageServer for what goes beyond one page:
 * windows opened by pages, PDF replies shown in windows of their own, the browser instance, text
 * copied from the front window and fed to readAssessmentText, and the logout. Pages reach the
 * browser from m_server, whose hosts build the popup allow list and the portal addresses, or from
 * m_otherSite, whose hosts are given to neither. Most tests click a button named PB_EKKATH_PDF,
 * whose onclick the test page sets, and then wait for windows to appear, change or close. init and
 * cleanup rebuild the browser and the driver around every test, dropping the driver first.
 */
#include "support/BrowserTestMain.h"
#include "support/PageServer.h"
#include "support/ReportPdf.h"

#include "base/E1Values.h"
#include "base/HostConfig.h"
#include "portal/AssessmentText.h"
#include "portal/WaitClock.h"
#include "portal/browser/BrowserDriver.h"
#include "portal/browser/BrowserError.h"
#include "portal/browser/BrowserWindow.h"
#include "portal/browser/WebBrowser.h"

#include <QSignalSpy>
#include <QWebEngineProfile>

#include <memory>

namespace {

QString page(const QString &title, const QString &body)
{
    return QStringLiteral(
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head><body>%2</body></html>")
        .arg(title, body);
}

// Report lines as the assessment-text examples have them (the tab example aside:
// a PDF has no tabs), each with codes of its own so that none overwrites another.
const QStringList reportLines = {
    QStringLiteral("ΑΝΑΛΥΤΙΚΟ ΕΚΚΑΘΑΡΙΣΤΙΚΟ ΣΗΜΕΙΩΜΑ"),
    QStringLiteral("ΑΦΜ: 012345678 401: 50,00"),
    QStringLiteral("Κωδικός 301: 1.234,56 302: 10,00"),
    QStringLiteral("ΣΥΝΟΛΟ: 303: 5.000,00"),
    QStringLiteral("304:1.234,56"),
    QStringLiteral("115: 300,00 117: 20,50"),
    QStringLiteral("Ποσό 305: λέξη 306: -1.000,50"),
};

} // namespace

// Pop-up windows, PDF reports, the browser instance, the report text and the logout,
// against the real embedded browser and a local server. Pauses and limits run at a
// tenth of their length.
Q_DECLARE_METATYPE(BrowserDriver::LogoutProbes)

class TestBrowserWindows : public QObject
{
    Q_OBJECT

private:
    PageServer m_server;
    // A second server, so that pages can come from hosts the allow list in init was not given.
    PageServer m_otherSite;
    WaitClock m_clock { 0.01, 0.1 };
    std::unique_ptr<WebBrowser> m_browser;
    std::unique_ptr<BrowserDriver> m_driver;

    // With a window given, the path is loaded in it instead of a new one; the wait then also
    // checks the address, because a reused window already has a document from its last page.
    BrowserWindow *open(const QString &path, BrowserWindow *window = nullptr)
    {
        if (!window)
            window = m_browser->openWindow();
        window->navigate(m_server.url(path));
        // The wait is wrapped in a lambda because a failing QTRY_VERIFY returns from the enclosing
        // function with no value, which open, returning a pointer, cannot do.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(window->hasDocument() && window->locationUrl().contains(path), 15000); }();
        return window;
    }

    void clickPopupButton(BrowserWindow *window)
    {
        // The button is looked up in the window's own page only; the pages write the attribute as
        // "name", so the lookup's "Name" has to match regardless of case.
        const auto button
            = BrowserDocument(window, window->locationUrl())
                  .findByAttribute(PageScope::Itself, QStringLiteral("Name"), QStringLiteral("PB_EKKATH_PDF"));
        QVERIFY(button);
        button->click();
    }

private slots:
    void init()
    {
        m_browser = std::make_unique<WebBrowser>(PopupAllowList::forPortal(m_server.hosts()));
        m_driver = std::make_unique<BrowserDriver>(*m_browser, m_clock, PortalAddresses(m_server.hosts()));
    }

    void cleanup()
    {
        m_driver.reset();
        m_browser.reset();
    }

    void profileKeepsNothingOnDisk()
    {
        // The profile is off the record, keeps no persistent cookies and uses no disk cache.
        QVERIFY(m_browser->profile()->isOffTheRecord());
        QCOMPARE(m_browser->profile()->persistentCookiesPolicy(), QWebEngineProfile::NoPersistentCookies);
        QVERIFY(m_browser->profile()->httpCacheType() != QWebEngineProfile::DiskHttpCache);
    }

    void popupsOfThePortalJoinTheWindowList()
    {
        m_server.setPage(QStringLiteral("/opener.html"),
            page(QStringLiteral("Opener"),
                QStringLiteral("<input type=\"button\" name=\"PB_EKKATH_PDF\" onclick=\"window.open('/popup.html', "
                               "'report')\">")));
        m_server.setPage(QStringLiteral("/popup.html"), page(QStringLiteral("Popup"), QStringLiteral("<p>report</p>")));
        BrowserWindow *opener = open(QStringLiteral("/opener.html"));
        // The spy starts after the opener has loaded, so only windows opened by the click are
        // counted.
        QSignalSpy opened(m_browser.get(), &WebBrowser::windowOpened);

        clickPopupButton(opener);
        QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 1, 10000);
        // The popup is appended after the opener and becomes the front window, and the driver
        // finds its handle by the popup's address.
        QCOMPARE(m_browser->windows().size(), 2);
        QCOMPARE(m_browser->windows().at(0), opener);
        BrowserWindow *popup = m_browser->windows().at(1);
        QCOMPARE(m_browser->frontWindow(), popup);
        QCOMPARE(m_driver->findWindowHandleByUrl(QStringLiteral("/popup.html")), popup->handle());
    }

    void popupsOfOtherSitesAreBlocked()
    {
        m_otherSite.setPage(QStringLiteral("/opener.html"),
            page(QStringLiteral("Other"),
                QStringLiteral(
                    "<input type=\"button\" name=\"PB_EKKATH_PDF\" onclick=\"window.open('/opener.html', 'x')\">")));
        BrowserWindow *window = m_browser->openWindow();
        window->navigate(m_otherSite.url(QStringLiteral("/opener.html")));
        QTRY_VERIFY_WITH_TIMEOUT(window->hasDocument(), 15000);
        QSignalSpy opened(m_browser.get(), &WebBrowser::windowOpened);

        clickPopupButton(window);
        // Half a second gives a popup that was let through time to show up before the counts are
        // checked.
        QTest::qWait(500);
        QCOMPARE(opened.size(), 0);
        QCOMPARE(m_browser->windows().size(), 1);
    }

    void pdfReportArrivesAsTextOfItsWindow()
    {
        m_server.setPage(QStringLiteral("/year2015-income-menu.do"),
            page(QStringLiteral("Έτος 2015"),
                QStringLiteral("<input type=\"button\" name=\"PB_EKKATH_PDF\" "
                               "onclick=\"window.open('/year2015-income-menuPrint.do', '_blank')\">")));
        // The print address answers with a PDF built from reportLines, so the window that opens
        // shows a PDF instead of HTML.
        m_server.setContent(QStringLiteral("/year2015-income-menuPrint.do"), QByteArrayLiteral("application/pdf"),
            ReportPdf(reportLines));
        BrowserWindow *yearPage = open(QStringLiteral("/year2015-income-menu.do"));

        clickPopupButton(yearPage);
        const quint64 handle = m_driver->findWindowHandleByUrl(QStringLiteral("year2015-income-menuPrint.do"));
        QVERIFY(handle != 0);
        BrowserWindow *report = m_browser->windowByHandle(handle);
        QVERIFY(report != yearPage);
        // A PDF window's document kind is Other, not Html.
        QCOMPARE(report->documentKind(), BrowserWindow::DocumentKind::Other);
        // A PDF has its address as its title, and is found by it.
        QCOMPARE(report->title(), m_server.url(QStringLiteral("/year2015-income-menuPrint.do")));
        QCOMPARE(m_driver->findWindowHandleByTitle(report->title() + QStringLiteral(" - Internet Explorer")), handle);

        // The copied text comes from the front window, which here is the report.
        const QString text = m_driver->copyFrontWindowText();
        QVERIFY2(text.contains(QStringLiteral("ΑΝΑΛΥΤΙΚΟ ΕΚΚΑΘΑΡΙΣΤΙΚΟ ΣΗΜΕΙΩΜΑ")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("012345678")), qPrintable(text));

        // The PDF's text reads as the same lines would as plain text.
        E1Values fromPdf;
        readAssessmentText(text, 2015, fromPdf);
        E1Values fromLines;
        readAssessmentText(reportLines.join(QLatin1Char('\n')), 2015, fromLines);
        // Every code from 0 to MaxCode must agree between the PDF text and the joined lines, so
        // the PDF route loses no amount.
        for (int code = 0; code <= E1Values::MaxCode; ++code)
            QCOMPARE(fromPdf.value(code), fromLines.value(code));
        QCOMPARE(fromPdf.value(301), 1234.56);
        QCOMPARE(fromPdf.value(302), 10.0);
        QCOMPARE(fromPdf.value(303), 5000.0);
        QCOMPARE(fromPdf.value(304), 1234.56);
        QCOMPARE(fromPdf.value(401), 50.0);
        // For year 2015 the test expects the amounts written after 115 and 117 under codes 515 and
        // 517, with 115 left at zero, and 305 at zero because a word stands where its amount would
        // be.
        QCOMPARE(fromPdf.value(515), 300.0);
        QCOMPARE(fromPdf.value(517), 20.5);
        QCOMPARE(fromPdf.value(115), 0.0);
        QCOMPARE(fromPdf.value(305), 0.0);
        QCOMPARE(fromPdf.value(306), -1000.5);

        // A lookup that takes the report for an HTML page fails; the handle lookup does not.
        QVERIFY_THROWS_EXCEPTION(BrowserError, m_driver->findDocumentByUrl(QStringLiteral("menuPrint.do")));
        // Closing by handle works on the PDF window; it is gone once the event loop has run.
        QVERIFY(m_driver->closeWindowByHandle(handle));
        QTRY_COMPARE(m_browser->windows().size(), 1);
    }

    void reportWindowIsFoundByItsAddressAsTitle()
    {
        m_server.setPage(QStringLiteral("/year2016-income-menu.do"),
            page(QStringLiteral("Έτος 2016"),
                QStringLiteral("<input type=\"button\" name=\"PB_EKKATH_PDF\" "
                               "onclick=\"window.open('/reports/rwservlet?', '_blank')\">")));
        // The page opens the address with a trailing "?", and the title keeps it, so the title
        // searched for is that address plus the suffix, while the server stores the path without
        // it.
        m_server.setContent(QStringLiteral("/reports/rwservlet"), QByteArrayLiteral("application/pdf"),
            ReportPdf({ QStringLiteral("301: 1,00") }));
        clickPopupButton(open(QStringLiteral("/year2016-income-menu.do")));

        const QString title = m_server.url(QStringLiteral("/reports/rwservlet? - Internet Explorer"));
        QTRY_VERIFY_WITH_TIMEOUT(m_driver->findWindowHandleByTitle(title) != 0, 10000);
        // The window is the report's, before and after the report has arrived.
        BrowserWindow *report = m_browser->windowByHandle(m_driver->findWindowHandleByTitle(title));
        // Once the PDF has loaded and its text is no longer pending, the lookup by title still
        // gives the same window.
        QTRY_VERIFY_WITH_TIMEOUT(report->isPdf() && !report->pdfPending(), 10000);
        QCOMPARE(m_driver->findWindowHandleByTitle(title), report->handle());
    }

    void reportOpenedInPlaceGetsAWindowOfItsOwn()
    {
        // This button sends the menu window itself to the PDF rather than opening a new window.
        m_server.setPage(QStringLiteral("/menu.html"),
            page(QStringLiteral("Μενού"),
                QStringLiteral(
                    "<input type=\"button\" name=\"PB_EKKATH_PDF\" onclick=\"location.href = '/print.pdf'\">")));
        m_server.setContent(QStringLiteral("/print.pdf"), QByteArrayLiteral("application/pdf"),
            ReportPdf({ QStringLiteral("301: 7,00") }));
        m_server.setContent(QStringLiteral("/data.zip"), QByteArrayLiteral("application/zip"), QByteArrayLiteral("PK"));
        BrowserWindow *menu = open(QStringLiteral("/menu.html"));

        clickPopupButton(menu);
        // The PDF still ends up in a second window, which becomes the front one, while the menu
        // window goes back to its HTML page.
        QTRY_COMPARE_WITH_TIMEOUT(m_browser->windows().size(), 2, 10000);
        BrowserWindow *report = m_browser->windows().at(1);
        QVERIFY(report->isPdf());
        QCOMPARE(m_browser->frontWindow(), report);
        QTRY_VERIFY_WITH_TIMEOUT(!report->pdfPending(), 10000);
        QVERIFY2(report->pdfText().contains(QStringLiteral("301: 7,00")), qPrintable(report->pdfText()));
        // The window keeps its page.
        QTRY_COMPARE(menu->documentKind(), BrowserWindow::DocumentKind::Html);
        QVERIFY(menu->locationUrl().endsWith(QLatin1String("/menu.html")));

        // Other downloads are refused.
        menu->navigate(m_server.url(QStringLiteral("/data.zip")));
        // A zip reply opens no window, so the count stays at two after half a second.
        QTest::qWait(500);
        QCOMPARE(m_browser->windows().size(), 2);
    }

    void htmlReportTextIsThePageText()
    {
        m_server.setPage(QStringLiteral("/report.html"),
            page(QStringLiteral("Report"),
                QStringLiteral("<h1>Εκκαθαριστικό</h1><p>Κωδικός 301: 1.234,56 302: "
                               "10,00</p><table><tr><td>401:</td><td>50,00</td></tr></table>")));
        open(QStringLiteral("/report.html"));
        const QString text = m_driver->copyFrontWindowText();
        QVERIFY2(text.contains(QStringLiteral("Εκκαθαριστικό")), qPrintable(text));
        E1Values values;
        // A plain HTML page's text is read too, here for 2014, with codes 301 and 302 taken as
        // written.
        readAssessmentText(text, 2014, values);
        QCOMPARE(values.value(301), 1234.56);
        QCOMPARE(values.value(302), 10.0);
    }

    void closingTheInstanceReleasesIt()
    {
        m_server.setPage(QStringLiteral("/closing.html"),
            page(QStringLiteral("Closing"),
                QStringLiteral("<input type=\"button\" name=\"PB_EKKATH_PDF\" onclick=\"window.close()\">")));
        // The instance is the window createInstance made, and open loads the page into it instead
        // of a new window.
        BrowserWindow *instance = m_browser->createInstance();
        QCOMPARE(m_browser->instance(), instance);
        QSignalSpy released(m_browser.get(), &WebBrowser::instanceReleased);
        open(QStringLiteral("/closing.html"), instance);

        // The page's onclick closes its own window, which releases the instance once and leaves no
        // window.
        clickPopupButton(instance);
        QTRY_COMPARE_WITH_TIMEOUT(released.size(), 1, 10000);
        QCOMPARE(m_browser->instance(), nullptr);
        QVERIFY(m_browser->windows().isEmpty());

        // The next fetch makes another one.
        BrowserWindow *next = m_browser->createInstance();
        QVERIFY(next);
        QCOMPARE(m_browser->instance(), next);
        // releaseBrowser drops the instance at once, but the window itself goes only after the
        // event loop runs.
        m_browser->releaseBrowser();
        QCOMPARE(m_browser->instance(), nullptr);
        QTRY_VERIFY(m_browser->windows().isEmpty());
    }

    void logoutClosesTheWindowThatShowsUp_data()
    {
        QTest::addColumn<QString>("landing");
        QTest::addColumn<QString>("landingBody");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<BrowserDriver::LogoutProbes>("probes");

        // The fast pace looks at the three pages in every pass; the outcome is the same.
        for (const auto probes : { BrowserDriver::LogoutProbes::OneByOne, BrowserDriver::LogoutProbes::AllAtOnce }) {
            const char *pace = probes == BrowserDriver::LogoutProbes::OneByOne ? "one by one" : "all at once";
            // The window closes when the logout lands on the login page with a username field, the
            // newer login page or the portal home page, and stays open for the login page without
            // that field and for any other page.
            QTest::addRow("login page with the user field, %s", pace) << "/mylogin/login.jsp"
                                                                      << "<input id=\"username\">" << true << probes;
            QTest::addRow("newer login page, %s", pace) << "/mylogin/pages/login.jsp"
                                                        << "<p>login</p>" << true << probes;
            QTest::addRow("portal home page, %s", pace) << "/taxisnet/mytaxisnet/protected/home.htm"
                                                        << "<p>home</p>" << true << probes;
            QTest::addRow("login page without the user field, %s", pace) << "/mylogin/login.jsp"
                                                                         << "<input id=\"user\">" << false << probes;
            QTest::addRow("some other page, %s", pace) << "/goodbye.html"
                                                       << "<p>bye</p>" << false << probes;
        }
    }

    void logoutClosesTheWindowThatShowsUp()
    {
        QFETCH(QString, landing);
        QFETCH(QString, landingBody);
        QFETCH(bool, closes);
        QFETCH(BrowserDriver::LogoutProbes, probes);
        m_server.setPage(
            QStringLiteral("/webtax/incomefp/year2016-income-menu.do"), page(QStringLiteral("Year"), QString()));
        // The logout page moves on to the landing page by a script calling location.replace, not
        // by a redirect from the server.
        m_server.setPage(QStringLiteral("/webtax/incomefp/logout.do"),
            page(QStringLiteral("Logout"), QStringLiteral("<script>location.replace('%1')</script>").arg(landing)));
        m_server.setPage(landing, page(QStringLiteral("Landing"), landingBody));
        BrowserWindow *window = open(QStringLiteral("/webtax/incomefp/year2016-income-menu.do"));
        QSignalSpy closed(window, &BrowserWindow::closed);

        // The call gets the window's address and the logout address; by the time it returns, the
        // server has had the logout request.
        m_driver->logoutAndCloseBrowser(
            window->locationUrl(), m_server.url(QStringLiteral("/webtax/incomefp/logout.do")), probes);
        QVERIFY(m_server.requests().contains(QStringLiteral("/webtax/incomefp/logout.do")));
        // A short wait lets a posted close arrive before the closed signals are counted.
        QTest::qWait(20);
        QCOMPARE(closed.size(), closes ? 1 : 0);
    }
};

KEROVAN_BROWSER_TEST_MAIN(TestBrowserWindows)
#include "TestBrowserWindows.moc"
