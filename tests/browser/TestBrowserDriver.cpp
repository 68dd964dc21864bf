/*
 * Drives BrowserDriver against a real WebBrowser whose windows load HTML that a local PageServer
 * serves from paths each test sets. A test stores its pages and opens them through open, which
 * waits until the window has a document. It then asks the driver to find windows by part of their
 * address or by title, to search a page or its frames for a named element, and to read, set,
 * choose, click or close. init builds a new browser and a driver over it before every test, both
 * from the server's hosts, and cleanup drops them again, driver first. Data-driven tests pair a
 * _data slot that lists rows with a slot that fetches each row.
 */
#include "support/BrowserTestMain.h"
#include "support/PageServer.h"

#include "base/HostConfig.h"
#include "portal/WaitClock.h"
#include "portal/browser/BrowserDriver.h"
#include "portal/browser/BrowserError.h"
#include "portal/browser/BrowserWindow.h"
#include "portal/browser/WebBrowser.h"

#include <QElapsedTimer>
#include <QSignalSpy>

#include <memory>

namespace {

// Wraps a title and a body in a whole HTML document that declares UTF-8, so the Greek titles and
// values used below reach the page as written.
QString page(const QString &title, const QString &body)
{
    return QStringLiteral(
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head><body>%2</body></html>")
        .arg(title, body);
}

} // namespace

// Window lookups, the page walk, element calls and window handling of the browser
// layer, against the real embedded browser and pages of a local server. Pauses and
// polling limits run at a tenth of their length.
class TestBrowserDriver : public QObject
{
    Q_OBJECT

private:
    // One server serves the whole test object, so pages set by earlier tests stay reachable; each
    // test sets again every path it opens.
    PageServer m_server;
    WaitClock m_clock { 0.01, 0.1 };
    // Rebuilt in init before every test, so no window of one test survives into the next.
    std::unique_ptr<WebBrowser> m_browser;
    std::unique_ptr<BrowserDriver> m_driver;

    // Opens a fresh window, points it at a path of the local server and waits for its document
    // before handing it back, so the lookups that follow find the page parsed.
    BrowserWindow *open(const QString &path)
    {
        BrowserWindow *window = m_browser->openWindow();
        window->navigate(m_server.url(path));
        waitLoaded(window);
        return window;
    }

    // QTRY_VERIFY_WITH_TIMEOUT keeps the event loop running while it polls, which is what lets the
    // page load at all; after 15 seconds without a document the test is marked failed.
    static void waitLoaded(BrowserWindow *window) { QTRY_VERIFY_WITH_TIMEOUT(window->hasDocument(), 15000); }

private slots:
    void init()
    {
        // The popup allow list and the portal addresses are both built from the local server's
        // hosts.
        m_browser = std::make_unique<WebBrowser>(PopupAllowList::forPortal(m_server.hosts()));
        m_driver = std::make_unique<BrowserDriver>(*m_browser, m_clock, PortalAddresses(m_server.hosts()));
    }

    void cleanup()
    {
        // The driver was built over the browser by reference, so it is destroyed first.
        m_driver.reset();
        m_browser.reset();
    }

    void findsTheWindowThatShowsTheAddress()
    {
        m_server.setPage(
            QStringLiteral("/a/first.html"), page(QStringLiteral("First"), QStringLiteral("<input name=\"x\">")));
        BrowserWindow *window = open(QStringLiteral("/a/first.html"));

        // Only the path is given: the lookup matches it as part of the window's full address, and
        // a hit also makes that window the driver's current browser, as the comparisons below
        // check.
        const auto found = m_driver->findDocumentByUrl(QStringLiteral("/a/first.html"));
        QVERIFY(found);
        QCOMPARE(found->window(), window);
        QCOMPARE(found->url(), m_server.url(QStringLiteral("/a/first.html")));
        QCOMPARE(m_driver->currentBrowser(), window);
        QCOMPARE(found->title(), QStringLiteral("First"));
    }

    // The rows fix which part of a page the element search covers: with a single inline frame only
    // the outer page, with a frameset or several inline frames only the frames and not the outer
    // page, and never the frame elements themselves, so the frame named "top" is not found.
    void frames_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");

        const QString frameA = QStringLiteral("/frames/a.html");
        const QString oneFrame = page(
            QStringLiteral("One"), QStringLiteral("<input name=\"outer\"><iframe src=\"/frames/a.html\"></iframe>"));
        const QString threeFrames
            = QStringLiteral("<html><head><title>Three</title></head><frameset rows=\"30%,30%,40%\">"
                             "<frame name=\"top\" src=\"/frames/a.html\"><frame name=\"middle\" src=\"/frames/b.html\">"
                             "<frame name=\"bottom\" src=\"/frames/c.html\"></frameset></html>");
        const QString twoIframes = page(QStringLiteral("Two"),
            QStringLiteral("<input name=\"outer\"><iframe src=\"/frames/a.html\"></iframe><iframe "
                           "src=\"/frames/b.html\"></iframe>"));

        QTest::newRow("one frame: outer page searched") << oneFrame << "outer" << true;
        QTest::newRow("one frame: frame not searched") << oneFrame << "inA" << false;
        QTest::newRow("three frames: outer frame element not searched") << threeFrames << "top" << false;
        QTest::newRow("three frames: first frame") << threeFrames << "inA" << true;
        QTest::newRow("three frames: third frame") << threeFrames << "inC" << true;
        QTest::newRow("two inline frames: outer not searched") << twoIframes << "outer" << false;
        QTest::newRow("two inline frames: second frame") << twoIframes << "inB" << true;
    }

    void frames()
    {
        QFETCH(QString, html);
        QFETCH(QString, name);
        QFETCH(bool, found);
        // The three frame pages are stored before the outer page is opened, so every frame has
        // content when the outer page loads it.
        m_server.setPage(
            QStringLiteral("/frames/a.html"), page(QStringLiteral("A"), QStringLiteral("<input name=\"inA\">")));
        m_server.setPage(
            QStringLiteral("/frames/b.html"), page(QStringLiteral("B"), QStringLiteral("<input name=\"inB\">")));
        m_server.setPage(
            QStringLiteral("/frames/c.html"), page(QStringLiteral("C"), QStringLiteral("<input name=\"inC\">")));
        m_server.setPage(QStringLiteral("/frames/outer.html"), html);
        open(QStringLiteral("/frames/outer.html"));

        const auto document = m_driver->findDocumentByUrl(QStringLiteral("/frames/outer.html"));
        QVERIFY(document);
        // The search result converts to bool, so each row only says whether the name was found
        // somewhere in the covered part.
        QCOMPARE(bool(m_driver->findElementByName(*document, name)), found);
    }

    void laterMatchingWindowWins()
    {
        m_server.setPage(
            QStringLiteral("/menu.do"), page(QStringLiteral("Menu"), QStringLiteral("<input name=\"x\">")));
        BrowserWindow *first = open(QStringLiteral("/menu.do"));
        // The second address also contains "/menu.do", so both windows match the lookup below, and
        // the later-opened one must win.
        BrowserWindow *second = open(QStringLiteral("/menu.do?again=1"));
        QVERIFY(first != second);

        const auto found = m_driver->findDocumentByUrl(QStringLiteral("/menu.do"));
        QVERIFY(found);
        QCOMPARE(found->window(), second);
        QCOMPARE(m_driver->currentBrowser(), second);

        // The handle lookup settles on the same window and leaves the current browser alone.
        m_driver->setCurrentBrowser(first);
        QCOMPARE(m_driver->findWindowHandleByUrl(QStringLiteral("/menu.do")), second->handle());
        QCOMPARE(m_driver->currentBrowser(), first);
    }

    void addressTestIsCaseSensitiveSubstring()
    {
        m_server.setPage(QStringLiteral("/webtax/Year_2004/print.jsp"), page(QStringLiteral("P"), QString()));
        open(QStringLiteral("/webtax/Year_2004/print.jsp"));
        // The fragment matches in the middle of the address, while the lower-case "y" in the next
        // line makes it miss, so the address test is case-sensitive.
        QVERIFY(m_driver->probeDocumentByUrl(QStringLiteral("Year_2004/print")));
        QVERIFY(!m_driver->probeDocumentByUrl(QStringLiteral("year_2004/print")));
        // No match gives handle 0 rather than an exception.
        QCOMPARE(m_driver->findWindowHandleByUrl(QStringLiteral("/nowhere")), quint64(0));
    }

    void windowWithoutAddressIsSkipped()
    {
        BrowserWindow *blank = m_browser->openWindow();
        QVERIFY(blank->locationUrl().isEmpty());
        // A window that has loaded nothing has an empty address and is left out of the windows the
        // driver looks at, so even an empty fragment finds nothing.
        QVERIFY(m_driver->lookupWindows().isEmpty());
        QVERIFY(!m_driver->probeDocumentByUrl(QString()));
    }

    void attributeNamesInAnyCase()
    {
        // The first input spells its attribute names in mixed case and the second has an
        // upper-case name value, so the case rules for names and for values can be tested apart.
        m_server.setPage(QStringLiteral("/attrs.html"),
            page(QStringLiteral("Attrs"),
                QStringLiteral("<input NAME=\"n301\" VaLuE=\"1.234,56\" TYPE=\"text\" id=\"f1\">"
                               "<input name=\"N303\" value=\"9\">")));
        open(QStringLiteral("/attrs.html"));
        const auto document = m_driver->findDocumentByUrl(QStringLiteral("/attrs.html"));
        QVERIFY(document);

        const auto field = m_driver->findElementByName(*document, QStringLiteral("n301"));
        QVERIFY(field);
        // Attribute names are looked up in any case: "Name" finds NAME, and "value" and "VALUE"
        // both find VaLuE; an attribute the element lacks gives nullopt rather than an empty
        // string.
        QCOMPARE(field->getAttribute(QStringLiteral("Name")), std::optional<QString>(QStringLiteral("n301")));
        QCOMPARE(field->getAttribute(QStringLiteral("value")), std::optional<QString>(QStringLiteral("1.234,56")));
        QCOMPARE(field->getAttribute(QStringLiteral("VALUE")), std::optional<QString>(QStringLiteral("1.234,56")));
        QCOMPARE(field->getAttribute(QStringLiteral("title")), std::nullopt);
        QCOMPARE(field->id(), QStringLiteral("f1"));

        // Values compare exactly: "N303" is not "n303".
        QVERIFY(!m_driver->findElementByName(*document, QStringLiteral("n303")));
        QVERIFY(m_driver->findElementByName(*document, QStringLiteral("N303")));

        // A walk of the page returns one snapshot per element carrying only the listed attributes;
        // the snapshot is found again by its id, and its attributes also answer in any case.
        const QList<ElementSnapshot> all
            = document->elements(PageScope::Walk, { QStringLiteral("Name"), QStringLiteral("Type") });
        const auto it = std::find_if(
            all.begin(), all.end(), [](const ElementSnapshot &e) { return e.id == QLatin1String("f1"); });
        QVERIFY(it != all.end());
        QCOMPARE(it->attribute(QStringLiteral("NAME")), std::optional<QString>(QStringLiteral("n301")));
        QCOMPARE(it->attribute(QStringLiteral("type")), std::optional<QString>(QStringLiteral("text")));
    }

    void chooseOption_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");

        // The options are 2003, 2004, 2005 (already selected) and an upper-case word; the text
        // must equal an option exactly, so a missing year and the same word in another case both
        // give -1.
        QTest::newRow("first") << "2003" << 0;
        QTest::newRow("last") << "2005" << 2;
        QTest::newRow("missing text") << "2010" << -1;
        QTest::newRow("case differs") << "Έτος" << -1;
    }

    void chooseOption()
    {
        QFETCH(QString, text);
        QFETCH(int, index);
        // The onchange handler appends the select's index to the log field each time the event
        // fires, so the log shows both that the event fired and the index at that moment.
        m_server.setPage(QStringLiteral("/select.html"),
            page(QStringLiteral("Select"),
                QStringLiteral("<select name=\"YEAR\" onchange=\"document.getElementById('log').value += 'change:' + "
                               "this.selectedIndex + ';'\">"
                               "<option>2003</option><option>2004</option><option "
                               "selected>2005</option><option>ΈΤΟΣ</option></select>"
                               "<input id=\"log\" name=\"log\" value=\"\">")));
        open(QStringLiteral("/select.html"));
        const auto document = m_driver->findDocumentByUrl(QStringLiteral("/select.html"));
        QVERIFY(document);
        const auto select = m_driver->findElementByName(*document, QStringLiteral("YEAR"));
        QVERIFY(select);

        // findOptionIndex and chooseOption are static and work on the element alone, without the
        // driver's windows.
        QCOMPARE(BrowserDriver::findOptionIndex(*select, text), index);
        BrowserDriver::chooseOption(*select, text);
        QCOMPARE(select->selectedIndex(), index);
        const auto log = document->findById(PageScope::Itself, QStringLiteral("log"));
        QVERIFY(log);
        // One entry per call: "change:2;" for the option that was already selected shows the event
        // fires even when the selection stays, and "change:-1;" for a missing text shows the
        // selection was cleared to -1 before the event.
        QCOMPARE(log->value(), QStringLiteral("change:%1;").arg(index));
    }

    void chooseOptionNeedsASelect()
    {
        m_server.setPage(
            QStringLiteral("/notselect.html"), page(QStringLiteral("N"), QStringLiteral("<input name=\"YEAR\">")));
        open(QStringLiteral("/notselect.html"));
        const auto document = m_driver->findDocumentByUrl(QStringLiteral("/notselect.html"));
        const auto input = m_driver->findElementByName(*document, QStringLiteral("YEAR"));
        QVERIFY(input);
        // Choosing an option on an element that is not a select throws BrowserError rather than
        // doing nothing.
        QVERIFY_THROWS_EXCEPTION(BrowserError, BrowserDriver::chooseOption(*input, QStringLiteral("2005")));
    }

    void inputsAndClicks()
    {
        m_server.setPage(QStringLiteral("/form.html"),
            page(QStringLiteral("Form"),
                QStringLiteral("<input id=\"username\" name=\"u\"><input type=\"checkbox\" name=\"c\">"
                               "<input type=\"button\" name=\"go\" onclick=\"document.title = 'clicked ' + "
                               "document.getElementById('username').value\">")));
        open(QStringLiteral("/form.html"));
        const auto document = m_driver->findDocumentByUrl(QStringLiteral("/form.html"));
        const auto user = document->findById(PageScope::Itself, QStringLiteral("username"));
        const auto box = m_driver->findElementByName(*document, QStringLiteral("c"));
        const auto go = m_driver->findElementByName(*document, QStringLiteral("go"));
        QVERIFY(user && box && go);

        // The Greek value checks that text beyond ASCII goes through setValue and value intact.
        user->setValue(QStringLiteral("χρήστης"));
        QCOMPARE(user->value(), QStringLiteral("χρήστης"));
        QVERIFY(!box->isChecked());
        box->setChecked(true);
        QVERIFY(box->isChecked());
        go->click();
        // The button's onclick writes the field's value into the title, so this shows that the
        // page itself sees the value set through setValue, not only the element handle.
        QCOMPARE(document->title(), QStringLiteral("clicked χρήστης"));
    }

    void elementOfAnEarlierPageFails()
    {
        m_server.setPage(
            QStringLiteral("/one.html"), page(QStringLiteral("One"), QStringLiteral("<input name=\"a\">")));
        m_server.setPage(
            QStringLiteral("/two.html"), page(QStringLiteral("Two"), QStringLiteral("<input name=\"a\">")));
        BrowserWindow *window = open(QStringLiteral("/one.html"));
        // The document is built straight from the window and its current address, without a driver
        // lookup.
        const auto element
            = m_driver->findElementByName(BrowserDocument(window, window->locationUrl()), QStringLiteral("a"));
        QVERIFY(element);
        window->navigate(m_server.url(QStringLiteral("/two.html")));
        // hasDocument is already true from the first page, so waiting on it alone could return
        // before the navigation; the second page's title is awaited first.
        QTRY_COMPARE_WITH_TIMEOUT(window->title(), QStringLiteral("Two"), 15000);
        waitLoaded(window);
        // Both pages have an input named "a", yet the handle taken from the first page throws
        // instead of reading the new one.
        QVERIFY_THROWS_EXCEPTION(BrowserError, element->value());
    }

    void waitsForAnElementThatShowsUpLater()
    {
        // The input is added by a timer 600 ms after the script runs, so it is absent when open
        // returns and waitForNamedElement has to poll until it appears.
        m_server.setPage(QStringLiteral("/late.html"),
            page(QStringLiteral("Late"),
                QStringLiteral(
                    "<script>setTimeout(function () { var i = document.createElement('input'); i.name = 'n901';"
                    " document.body.appendChild(i); }, 600);</script>")));
        open(QStringLiteral("/late.html"));
        const auto result = m_driver->waitForNamedElement(QStringLiteral("/late.html"), QStringLiteral("n901"));
        QVERIFY(result.found);
        QVERIFY(result.page);
        QVERIFY(m_driver->findElementByName(*result.page, QStringLiteral("n901")));
    }

    void waitForNamedElementHandsBackThePageWithoutTheElement()
    {
        m_server.setPage(
            QStringLiteral("/empty.html"), page(QStringLiteral("Empty"), QStringLiteral("<input name=\"other\">")));
        BrowserWindow *window = open(QStringLiteral("/empty.html"));
        const auto result = m_driver->waitForNamedElement(QStringLiteral("/empty.html"), QStringLiteral("n901"));
        // When the element never shows up, the wait ends with found false but still hands back the
        // page that matched the address.
        QVERIFY(!result.found);
        QVERIFY(result.page);
        QCOMPARE(result.page->window(), window);
    }

    // Two print windows match; only the first holds the element. The page handed back
    // is the one that holds it, so that the reader finds its fields there.
    void waitForNamedElementHandsBackThePageThatHoldsIt()
    {
        m_server.setPage(QStringLiteral("/print.jsp"),
            page(QStringLiteral("Print"), QStringLiteral("<input name=\"n901\" value=\"2\">")));
        // "/print.jsp/empty" also contains "/print.jsp" and is opened later, so it is the later of
        // the two matching windows, and it lacks the element.
        m_server.setPage(QStringLiteral("/print.jsp/empty"),
            page(QStringLiteral("Empty"), QStringLiteral("<input name=\"other\">")));
        BrowserWindow *holder = open(QStringLiteral("/print.jsp"));
        BrowserWindow *other = open(QStringLiteral("/print.jsp/empty"));
        // Making the other window current shows that the wait moves the current browser to the
        // window that holds the element.
        m_driver->setCurrentBrowser(other);

        const auto result = m_driver->waitForNamedElement(QStringLiteral("/print.jsp"), QStringLiteral("n901"));
        QVERIFY(result.found);
        QVERIFY(result.page);
        QCOMPARE(result.page->window(), holder);
        QCOMPARE(m_driver->currentBrowser(), holder);
        const auto field = m_driver->findElementByName(*result.page, QStringLiteral("n901"));
        QVERIFY(field);
        QCOMPARE(field->value(), QStringLiteral("2"));
    }

    // A picture that never arrives keeps the page loading for good; the page counts as
    // soon as its document is parsed, for lookups, element waits and the page walk.
    void pageWithAPictureThatNeverArrivesIsUsable_data()
    {
        QTest::addColumn<QString>("html");
        const QString picture = QStringLiteral("<img src=\"/never.gif\">");
        QTest::newRow("page") << page(QStringLiteral("Slow"), picture + QStringLiteral("<input name=\"n901\">"));
        QTest::newRow("frames") << QStringLiteral(
            "<html><head><title>Frames</title></head><frameset rows=\"30%,30%,40%\">"
            "<frame src=\"/slowframes/a.html\"><frame src=\"/slowframes/b.html\"><frame src=\"/slowframes/c.html\">"
            "</frameset></html>");
    }

    void pageWithAPictureThatNeverArrivesIsUsable()
    {
        QFETCH(QString, html);
        const QString picture = QStringLiteral("<img src=\"/never.gif\">");
        // The server never answers for the picture, so the window stays loading for as long as the
        // test runs.
        m_server.setHanging(QStringLiteral("/never.gif"));
        m_server.setPage(QStringLiteral("/slowframes/a.html"),
            page(QStringLiteral("A"), picture + QStringLiteral("<input name=\"inA\">")));
        m_server.setPage(QStringLiteral("/slowframes/b.html"),
            page(QStringLiteral("B"), picture + QStringLiteral("<input name=\"inB\">")));
        m_server.setPage(QStringLiteral("/slowframes/c.html"),
            page(QStringLiteral("C"), picture + QStringLiteral("<input name=\"n901\">")));
        m_server.setPage(QStringLiteral("/slow.html"), html);
        BrowserWindow *window = open(QStringLiteral("/slow.html"));
        // The request log proves the picture was asked for, so the page really is waiting on it.
        QVERIFY(m_server.requests().contains(QStringLiteral("/never.gif")));

        const auto found = m_driver->findDocumentByUrl(QStringLiteral("/slow.html"));
        QVERIFY(found);
        QCOMPARE(found->window(), window);
        const auto result = m_driver->waitForNamedElement(QStringLiteral("/slow.html"), QStringLiteral("n901"));
        QVERIFY(result.found);
        // With frames, the walk that found the element sees every frame.
        const QList<ElementSnapshot> all = result.page->elements(PageScope::Walk, { QStringLiteral("Name") });
        QStringList names;
        for (const ElementSnapshot &element : all) {
            if (const auto name = element.attribute(QStringLiteral("Name")))
                names.append(*name);
        }
        // With the frameset the names come in frame order, inA, inB and n901 from frames a, b and
        // c; the single page has only n901.
        if (html.contains(QLatin1String("frameset")))
            QCOMPARE(names, (QStringList { QStringLiteral("inA"), QStringLiteral("inB"), QStringLiteral("n901") }));
        else
            QCOMPARE(names, QStringList { QStringLiteral("n901") });
    }

    void pageThatNeverAnswersFailsInsteadOfHanging()
    {
        // The page's own script never ends, so the page answers nothing.
        m_server.setPage(QStringLiteral("/busy.html"),
            QStringLiteral("<html><head><script>for (;;) {}</script></head><body></body></html>"));
        // The page is opened by hand, not through open, because its document never arrives and
        // open would wait for it.
        BrowserWindow *window = m_browser->openWindow();
        window->navigate(m_server.url(QStringLiteral("/busy.html")));
        // Only the address is awaited; 300 ms later the window still has no document, because the
        // endless script holds the page.
        QTRY_VERIFY_WITH_TIMEOUT(window->locationUrl().endsWith(QLatin1String("/busy.html")), 15000);
        QTest::qWait(300);
        QVERIFY(!window->hasDocument());
        // With the script limit set, the title call fails with BrowserError once the limit passes
        // instead of waiting on a page that never replies.
        m_browser->setScriptLimitMs(1000);
        QVERIFY_THROWS_EXCEPTION(BrowserError, BrowserDocument(window, window->locationUrl()).title());
        // The window can still be closed.
        window->postClose();
        QTRY_VERIFY(m_browser->windows().isEmpty());
    }

    void closeWindowByTitle_data()
    {
        QTest::addColumn<QString>("pageTitle");
        QTest::addColumn<QString>("closeTitle");
        QTest::addColumn<bool>("closes");

        // A title closes its window when given as it is or followed by either browser-name suffix,
        // shown here in Greek and in Latin script; a different title, or the same title in another
        // case, closes nothing.
        QTest::newRow("plain") << "Σύνδεση"
                               << "Σύνδεση" << true;
        QTest::newRow("internet explorer suffix") << "LoginPage"
                                                  << "LoginPage - Internet Explorer" << true;
        QTest::newRow("older suffix") << "ΥΠΟΒΟΛΗ ΑΡΧΙΚΗΣ ΔΗΛΩΣΗΣ"
                                      << "ΥΠΟΒΟΛΗ ΑΡΧΙΚΗΣ ΔΗΛΩΣΗΣ - Windows Internet Explorer" << true;
        QTest::newRow("other title") << "LoginPage"
                                     << "Login - Internet Explorer" << false;
        QTest::newRow("case differs") << "LoginPage"
                                      << "loginpage - Internet Explorer" << false;
    }

    void closeWindowByTitle()
    {
        QFETCH(QString, pageTitle);
        QFETCH(QString, closeTitle);
        QFETCH(bool, closes);
        m_server.setPage(QStringLiteral("/titled.html"), page(pageTitle, QString()));
        BrowserWindow *window = open(QStringLiteral("/titled.html"));
        QTRY_COMPARE_WITH_TIMEOUT(window->title(), pageTitle, 5000);
        QSignalSpy closed(window, &BrowserWindow::closed);

        // The handle lookup and the close agree: the window's handle and true when the title
        // matches, 0 and false when it does not.
        QCOMPARE(m_driver->findWindowHandleByTitle(closeTitle), closes ? window->handle() : quint64(0));
        QCOMPARE(m_driver->closeWindowByTitle(closeTitle), closes);
        // Closing is posted: the window goes when control returns to the event loop.
        QCOMPARE(m_browser->windows().size(), 1);
        if (closes) {
            QTRY_COMPARE(closed.size(), 1);
            QVERIFY(m_browser->windows().isEmpty());
        } else {
            // A short wait gives any posted close the chance to arrive before the closed signals
            // are counted.
            QTest::qWait(50);
            QCOMPARE(closed.size(), 0);
        }
    }

    void untitledPageHasItsAddressAsTitle()
    {
        // The page has no title element, so the window reports its full address as the title, and
        // that address plus the suffix closes it.
        m_server.setPage(QStringLiteral("/untitled.html"), QStringLiteral("<html><body>x</body></html>"));
        BrowserWindow *window = open(QStringLiteral("/untitled.html"));
        QCOMPARE(window->title(), m_server.url(QStringLiteral("/untitled.html")));
        QVERIFY(m_driver->closeWindowByTitle(
            m_server.url(QStringLiteral("/untitled.html")) + QStringLiteral(" - Internet Explorer")));
        QTRY_VERIFY(m_browser->windows().isEmpty());
    }
};

KEROVAN_BROWSER_TEST_MAIN(TestBrowserDriver)
#include "TestBrowserDriver.moc"
