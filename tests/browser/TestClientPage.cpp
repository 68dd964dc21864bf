// The accountant's switch to a client, against the real embedded browser and pages of
// a local server: the client's tax number goes into the field of the page whose button
// is pressed, never into one window while the button of another is pressed.
#include "support/BrowserTestMain.h"
#include "support/PageServer.h"

#include "base/HostConfig.h"
#include "portal/WaitClock.h"
#include "portal/browser/BrowserDriver.h"
#include "portal/browser/BrowserWindow.h"
#include "portal/browser/PortalLogin.h"
#include "portal/browser/WebBrowser.h"

#include <memory>

namespace {

QString page(const QString &title, const QString &body)
{
    return QStringLiteral(
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head><body>%2</body></html>")
        .arg(title, body);
}

// A form of the income tax application that sends its fields to action.
QString form(const QString &action, const QString &fields)
{
    return QStringLiteral("<form method=\"get\" action=\"/webtax/incomefp/%1\">%2</form>").arg(action, fields);
}

const QString clientField = QStringLiteral("<input type=\"text\" name=\"username\">");
const QString clientButton = QStringLiteral("<input type=\"submit\" name=\"PBIn\" value=\"Είσοδος\">");
const QString clientAfm = QStringLiteral("094014201");

} // namespace

class TestClientPage : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PageServer> m_server;
    WaitClock m_clock { 0.01, 0.1 };
    std::unique_ptr<WebBrowser> m_browser;
    std::unique_ptr<BrowserDriver> m_driver;

    BrowserWindow *open(const QString &path)
    {
        BrowserWindow *window = m_browser->openWindow();
        window->navigate(m_server->url(path));
        [&] { QTRY_VERIFY_WITH_TIMEOUT(window->hasDocument(), 15000); }();
        return window;
    }

private slots:
    void init()
    {
        // A server of its own for each case, so that its requests are the case's.
        m_server = std::make_unique<PageServer>();
        // The login hosts elsewhere: the application's windows are not taken for login pages.
        HostConfig hosts = m_server->hosts();
        hosts.loginBase = QStringLiteral("http://login.invalid");
        hosts.newLoginBase = QStringLiteral("http://newlogin.invalid");
        m_browser = std::make_unique<WebBrowser>(PopupAllowList::forPortal(hosts));
        m_driver = std::make_unique<BrowserDriver>(*m_browser, m_clock, PortalAddresses(hosts));
    }

    void cleanup()
    {
        m_driver.reset();
        m_browser.reset();
        m_server.reset();
    }

    // Three windows of the application: the open year page, then two pages of the
    // client choice. The field and the button are taken from one page, the last that
    // holds both; without such a page nothing is typed or pressed.
    void fieldAndButtonComeFromOnePage_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("chosen");

        QTest::newRow("later window has only the button")
            << form(QStringLiteral("first.do"), clientField + clientButton)
            << form(QStringLiteral("second.do"), clientButton) << QStringLiteral("first.do");
        QTest::newRow("later window has only the field")
            << form(QStringLiteral("first.do"), clientField + clientButton)
            << form(QStringLiteral("second.do"), clientField) << QStringLiteral("first.do");
        QTest::newRow("both windows complete: the later one")
            << form(QStringLiteral("first.do"), clientField + clientButton)
            << form(QStringLiteral("second.do"), clientField + clientButton) << QStringLiteral("second.do");
        QTest::newRow("field and button in different windows")
            << form(QStringLiteral("first.do"), clientField) << form(QStringLiteral("second.do"), clientButton)
            << QString();
    }

    void fieldAndButtonComeFromOnePage()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, chosen);
        m_server->setPage(QStringLiteral("/webtax/incomefp/year2025-income-menu.do"),
            page(QStringLiteral("Έτος"),
                QStringLiteral("<input type=\"button\" name=\"PB_EKKATH_PDF_SYZ\" value=\"Δηλώσεις\">")));
        m_server->setPage(QStringLiteral("/webtax/incomefp/client-a.do"), page(QStringLiteral("Πελάτης"), first));
        m_server->setPage(QStringLiteral("/webtax/incomefp/client-b.do"), page(QStringLiteral("Πελάτης"), second));
        for (const QString &answer : { QStringLiteral("first.do"), QStringLiteral("second.do") })
            m_server->setPage(
                QStringLiteral("/webtax/incomefp/") + answer, page(QStringLiteral("Επιλέχθηκε"), QString()));
        open(QStringLiteral("/webtax/incomefp/year2025-income-menu.do"));
        BrowserWindow *clientA = open(QStringLiteral("/webtax/incomefp/client-a.do"));
        BrowserWindow *clientB = open(QStringLiteral("/webtax/incomefp/client-b.do"));

        PortalLogin login(*m_driver);
        const bool switched = login.loginAccountant(clientAfm, QStringLiteral("accountant"), QStringLiteral("secret"));
        QCOMPARE(switched, !chosen.isEmpty());
        if (chosen.isEmpty()) {
            QTest::qWait(200);
            QVERIFY(!m_server->requests().contains(QStringLiteral("/webtax/incomefp/first.do")));
            QVERIFY(!m_server->requests().contains(QStringLiteral("/webtax/incomefp/second.do")));
            return;
        }
        BrowserWindow *window = chosen == QLatin1String("first.do") ? clientA : clientB;
        QCOMPARE(m_driver->currentBrowser(), window);
        // The form sent is the one whose field holds the client's tax number.
        QTRY_VERIFY_WITH_TIMEOUT(window->locationUrl().contains(QStringLiteral("/webtax/incomefp/") + chosen), 10000);
        QVERIFY2(
            window->locationUrl().contains(QStringLiteral("username=") + clientAfm), qPrintable(window->locationUrl()));
        const QString other
            = chosen == QLatin1String("first.do") ? QStringLiteral("second.do") : QStringLiteral("first.do");
        QVERIFY(!m_server->requests().contains(QStringLiteral("/webtax/incomefp/") + other));
    }
};

KEROVAN_BROWSER_TEST_MAIN(TestClientPage)
#include "TestClientPage.moc"
