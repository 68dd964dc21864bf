/*
 * Drives readE1PrintPage against the real embedded browser, with pages served by a local
 * PageServer at the portal's print-page addresses. Each case first puts pages on the server, then
 * opens them through open, which waits until the window holds a document. Only then does the case
 * read, so the reader finds a loaded page. A QSignalSpy on the window then checks whether the
 * reader closed it. init builds a fresh browser and driver for each case, while the server and its
 * pages last for the whole test object.
 */
#include "support/BrowserTestMain.h"
#include "support/PageServer.h"

#include "base/E1Values.h"
#include "base/HostConfig.h"
#include "portal/PortalAddresses.h"
#include "portal/WaitClock.h"
#include "portal/browser/BrowserDriver.h"
#include "portal/browser/BrowserWindow.h"
#include "portal/browser/E1PrintPageReader.h"
#include "portal/browser/WebBrowser.h"

#include <QSignalSpy>

#include <memory>

namespace {

QString page(const QString &title, const QString &body)
{
    return QStringLiteral("<!DOCTYPE html><html><head><meta "
                          "charset=\"utf-8\"><title>%1</title></head><body><form>%2</form></body></html>")
        .arg(title, body);
}

const QString printTitle = QStringLiteral("ΥΠΟΒΟΛΗ ΑΡΧΙΚΗΣ ΔΗΛΩΣΗΣ");

// The fields of the print-page example: n301 = 1.234,56, n302 empty, n0 = 5,
// n1000 = 7, N303 = 9, a ticked box n702 and an unticked one n703.
const QString exampleFields = QStringLiteral("<input type=\"text\" name=\"n301\" value=\"1.234,56\">"
                                             "<input type=\"text\" name=\"n302\" value=\"\">"
                                             "<input type=\"text\" name=\"n0\" value=\"5\">"
                                             "<input type=\"text\" name=\"n1000\" value=\"7\">"
                                             "<input type=\"text\" name=\"N303\" value=\"9\">"
                                             "<input type=\"checkbox\" name=\"n702\" value=\"1\" checked>"
                                             "<input type=\"checkbox\" name=\"n703\" value=\"1\">"
                                             "<input type=\"hidden\" name=\"n901\" value=\"12.345\">");

} // namespace

// The E1 print page read out of the real embedded browser: one page for the later
// years, a page of three frames for 2005; the print window is closed afterwards.
class TestE1PrintPage : public QObject
{
    Q_OBJECT

private:
    // One server serves every case, so a page set by an earlier case stays served; a later setPage
    // on the same path replaces it.
    PageServer m_server;
    WaitClock m_clock { 0.01, 0.1 };
    std::unique_ptr<WebBrowser> m_browser;
    std::unique_ptr<BrowserDriver> m_driver;

    BrowserWindow *open(const QString &path)
    {
        BrowserWindow *window = m_browser->openWindow();
        window->navigate(m_server.url(path));
        // On failure the QTRY macro returns from its enclosing function, which would not compile
        // in a function that returns a pointer. The lambda gives it a void function to return
        // from. On a timeout the failure is recorded and the window is still returned.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(window->hasDocument(), 15000); }();
        return window;
    }

private slots:
    void init()
    {
        m_browser = std::make_unique<WebBrowser>();
        // The driver takes its addresses from the server's hosts, so the print-page paths it looks
        // for are those the local server serves.
        m_driver = std::make_unique<BrowserDriver>(*m_browser, m_clock, PortalAddresses(m_server.hosts()));
    }

    void cleanup()
    {
        // The driver goes first, as it was built on a reference to the browser.
        m_driver.reset();
        m_browser.reset();
    }

    void readsTheFieldsOfTheYearPage()
    {
        const QString path = PortalAddresses::printPagePath(QStringLiteral("2010"));
        // The address is checked before a page is served at it, so a changed address fails here
        // rather than as a page the reader never finds.
        QCOMPARE(path, QStringLiteral("/webtax/incomefp/year2010-income-menu.do"));
        m_server.setPage(path, page(printTitle, exampleFields));
        BrowserWindow *window = open(path);
        // The spy is attached before the read, so a close made during the read is counted.
        QSignalSpy closed(window, &BrowserWindow::closed);

        E1Values values;
        values.setValue(302, 42); // an empty field leaves its slot as it was
        readE1PrintPage(*m_driver, QStringLiteral("2010"), values);

        // Values are read in the Greek format, a dot grouping thousands and a comma before
        // decimals: 1.234,56 gives 1234.56 and the hidden field's 12.345 gives 12345.
        QCOMPARE(values.value(301), 1234.56);
        QCOMPARE(values.value(302), 42.0);
        // N303 is written with a capital N and is not taken.
        QCOMPARE(values.value(303), 0.0);
        QCOMPARE(values.value(702), 1.0);
        QCOMPARE(values.value(703), 0.0);
        QCOMPARE(values.value(901), 12345.0);
        // n0 and n1000 hold values on the page, yet their slots stay zero.
        QCOMPARE(values.value(0), 0.0);
        QCOMPARE(values.value(1000), 0.0);
        // The close may come after readE1PrintPage returns, so the count is polled rather than
        // compared once.
        QTRY_COMPARE(closed.size(), 1);
    }

    void readsEveryFrameOf2005()
    {
        const QString path = PortalAddresses::printPagePath(QStringLiteral("2005"));
        QCOMPARE(path, QStringLiteral("/webtax/incomefp/Year_2005/income/e1/e1_print_frames_mm_2005.jsp"));
        // The outer page carries a field too: it is not read, as the frames are.
        m_server.setPage(path,
            QStringLiteral("<html><head><title>%1</title></head><frameset rows=\"30%,30%,40%\">"
                           "<frame name=\"n111\" src=\"/f/1.html\"><frame src=\"/f/2.html\"><frame src=\"/f/3.html\">"
                           "</frameset></html>")
                .arg(printTitle));
        m_server.setPage(QStringLiteral("/f/1.html"),
            page(QStringLiteral("1"),
                QStringLiteral("<input name=\"n301\" value=\"100,00\"><input name=\"n401\" value=\"λέξη\">")));
        m_server.setPage(QStringLiteral("/f/2.html"),
            page(QStringLiteral("2"),
                QStringLiteral(
                    "<input name=\"n301\" value=\"200,00\"><input type=\"checkbox\" name=\"n702\" checked>")));
        m_server.setPage(QStringLiteral("/f/3.html"),
            page(QStringLiteral("3"),
                QStringLiteral("<input name=\"n901\" value=\"-1.000,50\"><input name=\"n1x\" value=\"3\">")));
        BrowserWindow *window = open(path);
        QSignalSpy closed(window, &BrowserWindow::closed);

        E1Values values;
        readE1PrintPage(*m_driver, QStringLiteral("2005"), values);

        QCOMPARE(values.value(301), 200.0); // the frame read last wins
        // The word in n401 leaves its slot at zero.
        QCOMPARE(values.value(401), 0.0);
        QCOMPARE(values.value(702), 1.0);
        // A minus sign together with both separators: -1.000,50 gives -1000.5.
        QCOMPARE(values.value(901), -1000.5);
        // The frame named n111 in the outer frameset is not taken as a field.
        QCOMPARE(values.value(111), 0.0);
        // n1x is not a number after its n, so slot 1 stays zero.
        QCOMPARE(values.value(1), 0.0);
        QTRY_COMPARE(closed.size(), 1);
    }

    void printAddressesOfTheEarlyYears_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("path");
        QTest::newRow("2003") << "2003"
                              << "/webtax/incomefp/Year_2003/income/e1/e1_print_mm.jsp";
        QTest::newRow("2004") << "2004"
                              << "/webtax/incomefp/Year_2004/income/e1/e1_print_mm_2004.jsp";
        QTest::newRow("2013") << "2013"
                              << "/webtax/incomefp/year2013-income-menu.do";
    }

    void printAddressesOfTheEarlyYears()
    {
        QFETCH(QString, year);
        QFETCH(QString, path);
        QCOMPARE(PortalAddresses::printPagePath(year), path);
        // The page carries n901 beside n305, since without n901 nothing is read.
        m_server.setPage(path,
            page(printTitle,
                QStringLiteral("<input name=\"n901\" value=\"1,00\"><input name=\"n305\" value=\"7,50\">")));
        open(path);
        E1Values values;
        readE1PrintPage(*m_driver, year, values);
        QCOMPARE(values.value(305), 7.5);
        // The browser is rebuilt for each case, so an empty list means the one window opened here
        // was closed.
        QTRY_VERIFY(m_browser->windows().isEmpty());
    }

    void withoutN901NothingIsReadAndThePageIsClosedByItsTitle()
    {
        const QString path = PortalAddresses::printPagePath(QStringLiteral("2012"));
        // The page sits at the 2012 print address but has another title and no n901.
        m_server.setPage(
            path, page(QStringLiteral("Σελίδα έτους"), QStringLiteral("<input name=\"n301\" value=\"5,00\">")));
        BrowserWindow *window = open(path);
        QSignalSpy closed(window, &BrowserWindow::closed);

        E1Values values;
        readE1PrintPage(*m_driver, QStringLiteral("2012"), values);
        QCOMPARE(values.value(301), 0.0);
        // The window is closed even though nothing was read from it.
        QTRY_COMPARE(closed.size(), 1);
    }

    void withoutAPrintWindowNothingHappens()
    {
        // The page has every field of the example but sits at an address that is not the 2011
        // print page.
        m_server.setPage(QStringLiteral("/other.html"), page(QStringLiteral("Άλλη"), exampleFields));
        BrowserWindow *window = open(QStringLiteral("/other.html"));
        QSignalSpy closed(window, &BrowserWindow::closed);

        E1Values values;
        readE1PrintPage(*m_driver, QStringLiteral("2011"), values);
        QCOMPARE(values.value(301), 0.0);
        // A short wait lets a queued close arrive before the count is checked for zero.
        QTest::qWait(20);
        QCOMPARE(closed.size(), 0);
    }
};

KEROVAN_BROWSER_TEST_MAIN(TestE1PrintPage)
#include "TestE1PrintPage.moc"
