/*
 * Checks the on-screen side of the browser: a BrowserViews built over a WebBrowser gives each
 * BrowserWindow a top-level QWebEngineView that shows the window's own page and follows its
 * visibility and title. placeBrowserWindow gives the browser instance a rectangle and shows it.
 * placeBesideGrid computes such a rectangle from the screen, the worksheet window and its grid.
 * Closing a view closes the window behind it. Each test builds its own browser, owner widget and
 * views on the stack.
 */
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
    void placesTheInstanceWhereItIsTold()
    {
        WebBrowser browser;
        QWidget owner;
        BrowserViews views(browser, &owner);
        const QRect place(60, 70, 700, 450);
        // Without an instance nothing happens.
        placeBrowserWindow(browser, place);
        QVERIFY(browser.windows().isEmpty());

        // A new instance starts hidden; only placing it shows it, with the geometry given.
        BrowserWindow *instance = browser.createInstance();
        QVERIFY(!instance->isVisible());
        placeBrowserWindow(browser, place);
        QCOMPARE(instance->geometry(), place);
        QVERIFY(instance->isVisible());

        QWebEngineView *view = views.viewOf(instance);
        QVERIFY(view);
        QVERIFY(view->isVisible());
        // The view is a window of its own, not modal and not kept on top, sized to the place and
        // showing the same page object as the instance.
        QVERIFY(view->isWindow());
        QVERIFY(!view->isModal());
        QVERIFY(!(view->windowFlags() & Qt::WindowStaysOnTopHint));
        QCOMPARE(view->size(), place.size());
        QCOMPARE(view->page(), instance->page());
    }

    // The room beside the worksheet: never over the grid while there is some, never
    // over the strip above it with the credential fields, the largest room taken, the
    // size shrunk to it.
    void placeBesideGrid_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QRect>("grid");
        QTest::addColumn<QRect>("expected");
        const QRect screen(0, 0, 1366, 768);
        // In the first row the window's 500 pixels are followed by the place at 508 with the full
        // 750 by 500 size; in the second only 600 pixels lie left of the window, so the width
        // shrinks to 584 with x at 8.
        QTest::newRow("room right of the window")
            << screen << QRect(0, 0, 500, 700) << QRect(200, 150, 300, 550) << QRect(508, 8, 750, 500);
        QTest::newRow("room left of the window")
            << screen << QRect(600, 0, 766, 700) << QRect(800, 150, 566, 550) << QRect(8, 8, 584, 500);
        // The grid starts at x 260 and y 120, so the room left of it gives 244 by 500 at (8, 128),
        // below the grid's top.
        QTest::newRow("maximized: left of the grid")
            << screen << QRect(0, 0, 1366, 768) << QRect(260, 120, 1106, 648) << QRect(8, 128, 244, 500);
        // Left of this grid there are only 150 pixels, so the place sits at the grid's top, 400,
        // and takes the 368 pixels left down to the screen's bottom.
        QTest::newRow("maximized, tall strip: below it, over the grid")
            << screen << QRect(0, 0, 1366, 768) << QRect(150, 400, 1216, 368) << QRect(0, 400, 750, 368);
        // With the grid filling the screen, the place keeps its full size and sits at the bottom:
        // 768 less 500 gives y 268.
        QTest::newRow("no room: a lower corner")
            << screen << QRect(0, 0, 1366, 768) << QRect(0, 0, 1366, 768) << QRect(0, 268, 750, 500);
    }

    void placeBesideGrid()
    {
        QFETCH(QRect, screen);
        QFETCH(QRect, window);
        QFETCH(QRect, grid);
        QFETCH(QRect, expected);
        const QRect place = ::placeBesideGrid(screen, window, grid, QSize(750, 500));
        QCOMPARE(place, expected);
        QVERIFY(screen.contains(place));
        // Over the window it stays below the grid's top: the credential fields are above it.
        QVERIFY(!place.intersects(window) || place.top() >= qMin(grid.top(), screen.bottom() - 149));
        // The grid may be overlapped only when neither side of the window leaves more than 200
        // pixels and the grid starts within 216 pixels of the window's left; in the tall-strip row
        // the window fills the screen and the grid starts at 150, so the check is skipped.
        if (window.left() > screen.left() + 200 || window.right() < screen.right() - 200
            || grid.left() > window.left() + 216)
            QVERIFY(!place.intersects(grid));
    }

    void closingTheViewClosesTheWindow()
    {
        PageServer server;
        server.setPage(
            QStringLiteral("/p.html"), QStringLiteral("<html><head><title>Πύλη</title></head><body>x</body></html>"));
        QWidget owner;
        WebBrowser browser;
        BrowserViews views(browser, &owner);
        BrowserWindow *window = browser.createInstance();
        window->navigate(server.url(QStringLiteral("/p.html")));
        QTRY_VERIFY_WITH_TIMEOUT(window->hasDocument(), 15000);
        QWebEngineView *view = views.viewOf(window);
        QTRY_COMPARE(view->windowTitle(), QStringLiteral("Πύλη"));

        // Showing the window shows its view; closing the view then closes the window and releases
        // the instance, and the view goes after them.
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
        server.setPage(QStringLiteral("/opener.html"),
            QStringLiteral("<html><body><input type=\"button\" name=\"go\" onclick=\"window.open('/popup.html', "
                           "'p')\"></body></html>"));
        server.setPage(QStringLiteral("/popup.html"),
            QStringLiteral("<html><head><title>Αναδυόμενο</title></head><body>y</body></html>"));
        HostConfig hosts;
        // The allow list is built from hosts whose portal base is this server, so the opener's
        // window.open is let through.
        hosts.portalBase = server.base();
        QWidget owner;
        WebBrowser browser(PopupAllowList::forPortal(hosts));
        BrowserViews views(browser, &owner);
        BrowserWindow *window = browser.openWindow();
        window->navigate(server.url(QStringLiteral("/opener.html")));
        QTRY_VERIFY_WITH_TIMEOUT(window->hasDocument(), 15000);
        BrowserDocument(window, window->locationUrl())
            .findByAttribute(PageScope::Itself, QStringLiteral("name"), QStringLiteral("go"))
            ->click();

        QTRY_COMPARE_WITH_TIMEOUT(browser.windows().size(), 2, 10000);
        // The popup is appended after the opener in the browser's window list.
        BrowserWindow *popup = browser.windows().at(1);
        QVERIFY(popup->isPopup());
        QWebEngineView *view = views.viewOf(popup);
        QVERIFY(view);
        QVERIFY(view->isVisible());
        QCOMPARE(view->page(), popup->page());
        QTRY_COMPARE_WITH_TIMEOUT(view->windowTitle(), QStringLiteral("Αναδυόμενο"), 10000);
        // Only the popup's view is shown; the opener's window was never made visible, so its view
        // stays hidden.
        QVERIFY(!views.viewOf(window)->isVisible());
    }
};

KEROVAN_BROWSER_TEST_MAIN(TestBrowserViews)
#include "TestBrowserViews.moc"
