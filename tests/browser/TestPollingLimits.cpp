#include "support/BrowserTestMain.h"

#include "base/HostConfig.h"
#include "portal/WaitClock.h"
#include "portal/browser/BrowserDriver.h"
#include "portal/browser/WebBrowser.h"

#include <QElapsedTimer>

// The polling limits at full length, with no browser window open: a lookup of limit
// L gives up only once L + 1 whole seconds have passed (about 11, 21 and 2 seconds).
class TestPollingLimits : public QObject
{
    Q_OBJECT

private:
    WaitClock m_clock;
    WebBrowser m_browser;
    BrowserDriver m_driver { m_browser, m_clock, PortalAddresses(HostConfig::defaults()) };

    // Generous room above the limit for a busy machine; the lower bound is the rule.
    static constexpr qint64 Slack = 3000;

private slots:
    void findDocumentByUrl()
    {
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!m_driver.findDocumentByUrl(QStringLiteral("/webtax/incomefp/index.jsp")));
        QVERIFY2(timer.elapsed() >= 11000, qPrintable(QString::number(timer.elapsed())));
        QVERIFY2(timer.elapsed() < 11000 + Slack, qPrintable(QString::number(timer.elapsed())));
    }

    void waitForNamedElement()
    {
        QElapsedTimer timer;
        timer.start();
        const auto result = m_driver.waitForNamedElement(QStringLiteral("e1_print_mm.jsp"), QStringLiteral("n901"));
        QVERIFY(!result.found);
        QVERIFY(!result.page);
        QVERIFY2(timer.elapsed() >= 21000, qPrintable(QString::number(timer.elapsed())));
        QVERIFY2(timer.elapsed() < 21000 + Slack, qPrintable(QString::number(timer.elapsed())));
    }

    void probeDocumentByUrl()
    {
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!m_driver.probeDocumentByUrl(QStringLiteral("/mylogin/login.jsp")));
        QVERIFY2(timer.elapsed() >= 2000, qPrintable(QString::number(timer.elapsed())));
        QVERIFY2(timer.elapsed() < 2000 + Slack, qPrintable(QString::number(timer.elapsed())));
    }
};

KEROVAN_BROWSER_TEST_MAIN(TestPollingLimits)
#include "TestPollingLimits.moc"
