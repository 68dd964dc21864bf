/*
 * Drives the embedded browser for the portal flows by repeating window lookups through the
 * WaitClock, with the driver's cancel callback passed to every wait. A lookup takes the browser's
 * windows that are open, have an address and count as having a document, keeps those whose address
 * contains a given text, and settles on the last one. Document lookups record that window in
 * m_current, a guarded pointer that turns null once the window is deleted. Page reads go through
 * BrowserDocument and BrowserElement, which can throw BrowserError. The logout sequence navigates
 * a matched window, then polls three candidate pages and closes whichever shows up.
 */
#include "portal/browser/BrowserDriver.h"

#include "portal/PortalRoutes.h"
#include "portal/WaitClock.h"
#include "portal/browser/BrowserError.h"
#include "portal/browser/BrowserWindow.h"
#include "portal/browser/WebBrowser.h"

BrowserDriver::BrowserDriver(WebBrowser &browser, const WaitClock &clock, PortalAddresses addresses)
    : m_browser(browser)
    , m_clock(clock)
    , m_addresses(std::move(addresses))
{ }

// Every wait of the driver goes through here, so one setCancel call reaches them all; the result
// is whether condition became true before the limit or the cancel.
bool BrowserDriver::waitUntil(WaitLimit limit, const std::function<bool()> &condition) const
{
    return m_clock.waitUntil(limit, condition, m_cancel);
}

void BrowserDriver::waitMs(int ms) const
{
    // With WaitClock::never as the condition, the pause runs its full length unless cancelled, and
    // the result is dropped.
    waitUntil(WaitLimit::pauseMs(ms), WaitClock::never);
}

bool BrowserDriver::poll(int limitSeconds, const std::function<bool()> &pass) const
{
    return waitUntil(WaitLimit::seconds(limitSeconds), pass);
}

QList<QPointer<BrowserWindow>> BrowserDriver::lookupWindows() const
{
    QList<QPointer<BrowserWindow>> windows;
    for (BrowserWindow *window : m_browser.windows()) {
        // hasDocument is false while a navigation is in flight, so a loading window drops out
        // until its page is parsed; a PDF window still takes part, because its kind is Other
        // rather than None.
        if (!window->isClosed() && !window->locationUrl().isEmpty() && window->hasDocument())
            windows.append(window);
    }
    return windows;
}

QList<QPointer<BrowserWindow>> BrowserDriver::windowsAt(const QString &urlText) const
{
    QList<QPointer<BrowserWindow>> windows = lookupWindows();
    windows.removeIf([&](const QPointer<BrowserWindow> &window) { return !window->locationUrl().contains(urlText); });
    return windows;
}

BrowserWindow *BrowserDriver::matchWindow(const QString &urlText) const
{
    const QList<QPointer<BrowserWindow>> windows = windowsAt(urlText);
    // Creation order makes the newest matching window win, for example a pop-up over the window
    // that opened it when both addresses match.
    return windows.isEmpty() ? nullptr : windows.last().data();
}

static void requireHtml(BrowserWindow *window)
{
    if (window->documentKind() != BrowserWindow::DocumentKind::Html)
        throw BrowserError(QStringLiteral("Το παράθυρο «%1» δεν δείχνει σελίδα HTML.").arg(window->locationUrl()));
}

std::optional<BrowserDocument> BrowserDriver::pollDocument(const QString &urlText, int limitSeconds)
{
    BrowserWindow *found = nullptr;
    // The match is redone on each pass, and found holds the window from the last pass.
    if (!poll(limitSeconds, [&] {
            found = matchWindow(urlText);
            return found != nullptr;
        }))
        return std::nullopt;
    // m_current is set before the HTML check, so a matching PDF window becomes current even though
    // requireHtml then throws.
    m_current = found;
    requireHtml(found);
    return BrowserDocument(found, found->locationUrl());
}

std::optional<BrowserDocument> BrowserDriver::findDocumentByUrl(const QString &urlText)
{
    return pollDocument(urlText, FindDocumentLimit);
}

std::optional<BrowserDocument> BrowserDriver::probeDocumentByUrl(const QString &urlText)
{
    return pollDocument(urlText, ProbeLimit);
}

BrowserDriver::NamedElementResult BrowserDriver::waitForNamedElement(const QString &urlText, const QString &name)
{
    NamedElementResult result;
    poll(WaitForElementLimit, [&] {
        // Every matching window of the pass is searched. The page handed back (and the
        // current browser) is the last one that holds the element, so that the caller
        // reads the page where the element is; without one, the last matching page.
        std::optional<BrowserDocument> holder;
        std::optional<BrowserDocument> last;
        for (const QPointer<BrowserWindow> &window : windowsAt(urlText)) {
            // A window that closed while an earlier one was searched is passed over.
            if (!window || window->isClosed())
                continue;
            // A matching window that is not HTML throws BrowserError from inside the pass.
            requireHtml(window);
            last = BrowserDocument(window, window->locationUrl());
            if (findElementByName(*last, name))
                holder = last;
        }
        // The fallback to last means the caller still gets a page when the element is missing, and
        // m_current follows it on every pass, including passes that do not end the wait.
        if (const std::optional<BrowserDocument> &page = holder ? holder : last) {
            result.page = page;
            m_current = page->window();
        }
        // found reflects only the final pass; after a timeout, page still holds the last matching
        // page that was seen.
        result.found = holder.has_value();
        return result.found;
    });
    return result;
}

std::optional<BrowserElement> BrowserDriver::findElementByName(const BrowserDocument &page, const QString &name) const
{
    // One query with no polling, so a page that is still building can give no element.
    return page.findByAttribute(PageScope::Walk, QStringLiteral("Name"), name);
}

quint64 BrowserDriver::findWindowHandleByUrl(const QString &urlText)
{
    // Handles are never 0, so 0 stays the answer for none or a timeout.
    quint64 handle = 0;
    poll(FindHandleLimit, [&] {
        // m_current is not touched and there is no HTML check, so a PDF window's handle is
        // returned as well.
        if (BrowserWindow *window = matchWindow(urlText))
            handle = window->handle();
        return handle != 0;
    });
    return handle;
}

int BrowserDriver::findOptionIndex(const BrowserElement &select, const QString &text)
{
    // optionCount and each optionText are separate page calls, so a select with 5 options costs up
    // to 6 script round trips.
    const int count = select.optionCount();
    for (int i = 0; i < count; ++i) {
        if (select.optionText(i) == text)
            return i;
    }
    return -1;
}

void BrowserDriver::chooseOption(const BrowserElement &select, const QString &text)
{
    // A missing text passes -1, which leaves nothing selected, and onchange still fires.
    select.setSelectedIndex(findOptionIndex(select, text));
    select.fireEvent(QStringLiteral("onchange"));
}

quint64 BrowserDriver::findWindowHandleByTitle(const QString &title) const
{
    const BrowserWindow *window = m_browser.findWindowByTitle(title);
    return window ? window->handle() : 0;
}

bool BrowserDriver::closeWindowByTitle(const QString &title)
{
    return m_browser.closeWindowByTitle(title);
}

bool BrowserDriver::closeWindowByHandle(quint64 handle)
{
    BrowserWindow *window = m_browser.windowByHandle(handle);
    if (!window)
        return false;
    // The close only takes effect when the event loop runs, so the window stays listed until then;
    // true means only that the close was requested.
    window->postClose();
    return true;
}

QString BrowserDriver::copyFrontWindowText()
{
    // The pauses of select-all and of the copy.
    waitMs(CopyPauseMs);
    waitMs(CopyPauseMs);
    // The front window is read after both pauses, so a window that came to the front during them
    // is the one copied.
    BrowserWindow *front = m_browser.frontWindow();
    return front ? copyWindowText(front->handle()) : QString();
}

QString BrowserDriver::copyWindowText(quint64 handle)
{
    BrowserWindow *window = m_browser.windowByHandle(handle);
    if (!window)
        return QString();
    if (window->isPdf()) {
        // A report still on its way gets the time of a window lookup to arrive.
        if (window->pdfPending()) {
            // poll pumps events, so the window may close and be deleted meanwhile; the guard turns
            // null and the copy gives up.
            QPointer<BrowserWindow> guard(window);
            // beginPdf cleared the text, so a report still pending when the 10 s run out yields an
            // empty string.
            poll(FindHandleLimit, [&] { return !guard || !guard->pdfPending(); });
            if (!guard)
                return QString();
        }
        return window->pdfText();
    }
    // A page still loading (None) gives an empty string at once rather than being waited for.
    if (window->documentKind() != BrowserWindow::DocumentKind::Html)
        return QString();
    return BrowserDocument(window, window->locationUrl()).text();
}

void BrowserDriver::logoutAndCloseBrowser(
    const QString &currentUrlText, const QString &logoutAddress, LogoutProbes probes)
{
    BrowserWindow *window = nullptr;
    // If no window matches within 10 s, no navigation is made, but the closing half still runs.
    if (poll(LogoutNavigateLimit, [&] {
            window = matchWindow(currentUrlText);
            return window != nullptr;
        })) {
        m_current = window;
        window->navigate(logoutAddress);
    }
    closeLogoutPage(probes);
}

void BrowserDriver::closeLogoutPage(LogoutProbes probes)
{
    const QString loginPage = m_addresses.login(PortalRoutes::LoginPage);
    const QString newLoginPage = m_addresses.newLogin(PortalRoutes::NewLoginPage);
    const QString homePage = m_addresses.portal(PortalRoutes::HomePage);
    // A limit below 0 is one look without waiting.
    const int probeLimit = probes == LogoutProbes::OneByOne ? ProbeLimit : -1;
    // Each successful probe also moves m_current to the page it found.
    const auto probe = [&](const QString &urlText) { return pollDocument(urlText, probeLimit); };
    poll(LogoutCloseLimit, [&] {
        // Errors of the first probe and of its search are passed over.
        bool loginShown = false;
        try {
            // A login page without the user-name field has not finished building, so the pass
            // fails and retries without probing the other two pages.
            if (const auto login = probe(loginPage)) {
                loginShown = true;
                if (!login->findById(PageScope::Itself, PortalRoutes::UserNameId))
                    return false;
                login->window()->postClose();
                return true;
            }
        } catch (const BrowserError &) { }
        // This is also true when findById threw, so a pass that saw the login page never closes
        // the other pages.
        if (loginShown)
            return false;
        // These two probes are outside the try, so a match here that is not HTML throws
        // BrowserError out of the pass.
        if (const auto newLogin = probe(newLoginPage)) {
            newLogin->window()->postClose();
            return true;
        }
        if (const auto home = probe(homePage)) {
            home->window()->postClose();
            return true;
        }
        return false;
    });
}
