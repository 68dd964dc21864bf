#include "support/BrowserTestMain.h"
#include "support/PageServer.h"

#include "base/HostConfig.h"
#include "portal/browser/BrowserDocument.h"
#include "portal/browser/BrowserWindow.h"
#include "portal/browser/WebBrowser.h"
#include "portal/ui/BrowserViews.h"

#include <QDialog>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWebEngineView>

// The browser's windows on screen: a view per window beside the worksheet window,
// placed by placeBrowserWindow, and closed with the window.
class TestBrowserViews : public QObject
{
    Q_OBJECT

private slots:
    void placesTheInstanceBesideTheWorksheet()
    {
        QWidget mainWindow;
        mainWindow.setGeometry(40, 50, 800, 600);
        mainWindow.show();
        QDialog worksheet(&mainWindow);
        auto *layout = new QVBoxLayout(&worksheet);
        layout->setContentsMargins(7, 30, 7, 7);
        auto *yearScrollArea = new QScrollArea(&worksheet);
        yearScrollArea->setObjectName(QStringLiteral("yearScrollArea"));
        layout->addWidget(yearScrollArea);
        worksheet.resize(600, 400);
        worksheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&worksheet));

        WebBrowser browser;
        BrowserViews views(browser, &worksheet);
        // Without an instance nothing happens.
        placeBrowserWindow(browser, &mainWindow, yearScrollArea);
        QVERIFY(browser.windows().isEmpty());

        BrowserWindow *instance = browser.createInstance();
        QVERIFY(!instance->isVisible());
        placeBrowserWindow(browser, &mainWindow, yearScrollArea);

        const QPoint panel = yearScrollArea->mapTo(&worksheet, QPoint(0, 0));
        const QPoint origin = mainWindow.frameGeometry().topLeft();
        const QRect expected(origin.x() + panel.x() + 100, origin.y() + panel.y() + 110, 750, 500);
        QCOMPARE(instance->geometry(), expected);
        QVERIFY(instance->isVisible());

        QWebEngineView *view = views.viewOf(instance);
        QVERIFY(view);
        QVERIFY(view->isVisible());
        QVERIFY(view->isWindow());
        QVERIFY(!view->isModal());
        QVERIFY(!(view->windowFlags() & Qt::WindowStaysOnTopHint));
        QCOMPARE(view->size(), QSize(750, 500));
        QCOMPARE(view->page(), instance->page());
    }

    void closingTheViewClosesTheWindow()
    {
        PageServer server;
        server.setPage(QStringLiteral("/p.html"), QStringLiteral("<html><head><title>Πύλη</title></head><body>x</body></html>"));
        QWidget owner;
        WebBrowser browser;
        BrowserViews views(browser, &owner);
        BrowserWindow *window = browser.createInstance();
        window->navigate(server.url(QStringLiteral("/p.html")));
        QTRY_VERIFY_WITH_TIMEOUT(window->hasDocument(), 15000);
        QWebEngineView *view = views.viewOf(window);
        QTRY_COMPARE(view->windowTitle(), QStringLiteral("Πύλη"));

        window->setVisible(true);
        QVERIFY(view->isVisible());
        view->close();
        QTRY_VERIFY(browser.windows().isEmpty());
        QCOMPARE(browser.instance(), nullptr);
        QTRY_VERIFY(!views.viewOf(window));
    }

    void popupsGetAViewOfTheirOwn()
    {
        PageServer server;
        server.setPage(QStringLiteral("/opener.html"), QStringLiteral(
            "<html><body><input type=\"button\" name=\"go\" onclick=\"window.open('/popup.html', 'p')\"></body></html>"));
        server.setPage(QStringLiteral("/popup.html"), QStringLiteral("<html><head><title>Αναδυόμενο</title></head><body>y</body></html>"));
        HostConfig hosts;
        hosts.portalBase = server.base();
        QWidget owner;
        WebBrowser browser(PopupAllowList::forPortal(hosts));
        BrowserViews views(browser, &owner);
        BrowserWindow *window = browser.openWindow();
        window->navigate(server.url(QStringLiteral("/opener.html")));
        QTRY_VERIFY_WITH_TIMEOUT(window->hasDocument(), 15000);
        BrowserDocument(window, window->locationUrl()).findByAttribute(PageScope::Itself, QStringLiteral("name"), QStringLiteral("go"))->click();

        QTRY_COMPARE_WITH_TIMEOUT(browser.windows().size(), 2, 10000);
        BrowserWindow *popup = browser.windows().at(1);
        QVERIFY(popup->isPopup());
        QWebEngineView *view = views.viewOf(popup);
        QVERIFY(view);
        QVERIFY(view->isVisible());
        QCOMPARE(view->page(), popup->page());
        QTRY_COMPARE_WITH_TIMEOUT(view->windowTitle(), QStringLiteral("Αναδυόμενο"), 10000);
        QVERIFY(!views.viewOf(window)->isVisible());
    }
};

KEROVAN_BROWSER_TEST_MAIN(TestBrowserViews)
#include "TestBrowserViews.moc"
