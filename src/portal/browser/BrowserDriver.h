#pragma once

#include "portal/PortalAddresses.h"
#include "portal/WaitClock.h"
#include "portal/browser/BrowserDocument.h"
#include "portal/browser/BrowserElement.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class WebBrowser;

// The operations the portal flows are made of. Each looks for something in the
// browser's windows, waits at most its polling limit (timing rule of WaitClock::poll)
// and hands back what it found. Window lookups visit the windows in creation order,
// skip a window without address or page, take a window whose address contains the
// given text, and settle on the last one that matches in a pass; that window becomes
// the current browser (except in findWindowHandleByUrl).
// Browser calls that fail throw BrowserError.
class BrowserDriver
{
public:
    // Polling limits in seconds.
    static constexpr int FindDocumentLimit = 10;
    static constexpr int WaitForElementLimit = 20;
    static constexpr int ProbeLimit = 1;
    static constexpr int FindHandleLimit = 10;
    static constexpr int LogoutNavigateLimit = 10;
    static constexpr int LogoutCloseLimit = 40;
    // The fixed pauses of the report copy.
    static constexpr int CopyPauseMs = 2000;

    BrowserDriver(WebBrowser &browser, const WaitClock &clock, PortalAddresses addresses);

    WebBrowser &browser() const { return m_browser; }
    const WaitClock &clock() const { return m_clock; }
    const PortalAddresses &addresses() const { return m_addresses; }

    // The window the last successful lookup settled on (null when none or closed).
    BrowserWindow *currentBrowser() const { return m_current; }
    void setCurrentBrowser(BrowserWindow *window) { m_current = window; }

    // Every wait of the driver, and of the flows through it, ends on its next pass once
    // cancel gives true (a lookup then finds nothing). Empty: never cancelled.
    void setCancel(WaitClock::Cancel cancel) { m_cancel = std::move(cancel); }
    bool cancelled() const { return m_cancel && m_cancel(); }

    // WaitClock::waitUntil with this driver's cancel.
    bool waitUntil(WaitLimit limit, const std::function<bool()> &condition) const;
    void waitMs(int ms) const;
    bool poll(int limitSeconds, const std::function<bool()> &pass) const;

    // The windows that take part in a lookup now: address not empty and a page
    // present, in creation order. Each is guarded: a page call pumps events, and any
    // window may close during it, so a loop skips the ones that became null.
    QList<QPointer<BrowserWindow>> lookupWindows() const;
    // The last window of one pass that matches urlText, or null.
    BrowserWindow *matchWindow(const QString &urlText) const;

    // Limit 10 s: the page of a window whose address contains urlText.
    std::optional<BrowserDocument> findDocumentByUrl(const QString &urlText);
    // Limit 20 s: a matching window whose page (by the page walk) holds an element
    // whose "Name" attribute equals name. page is the page that holds it (the last
    // one, when several do); when none does, the last matching window's page.
    struct NamedElementResult
    {
        bool found = false;
        std::optional<BrowserDocument> page;
    };
    NamedElementResult waitForNamedElement(const QString &urlText, const QString &name);
    // Limit 1 s: as findDocumentByUrl.
    std::optional<BrowserDocument> probeDocumentByUrl(const QString &urlText);
    // No waiting: the first element of the page walk whose "Name" attribute equals name.
    std::optional<BrowserElement> findElementByName(const BrowserDocument &page, const QString &name) const;
    // Limit 10 s: the handle of a matching window, whatever it shows; 0 when none.
    quint64 findWindowHandleByUrl(const QString &urlText);

    // The index of the first option whose text equals text exactly; -1 when none does.
    static int findOptionIndex(const BrowserElement &select, const QString &text);
    // Selects the option with that text (none when it is missing) and fires "onchange".
    static void chooseOption(const BrowserElement &select, const QString &text);

    // The handle of the window with that title (see WebBrowser::findWindowByTitle);
    // 0 when none. No waiting.
    quint64 findWindowHandleByTitle(const QString &title) const;
    // Closes the window with that title (see WebBrowser::closeWindowByTitle).
    bool closeWindowByTitle(const QString &title);
    // Closes the window with that handle; false when there is none.
    bool closeWindowByHandle(quint64 handle);

    // The text of the window in front: the page's text, or the text of a PDF report.
    // Takes the two pauses of a select-all and a copy.
    QString copyFrontWindowText();
    // The same for a given window (by handle); empty when there is none.
    QString copyWindowText(quint64 handle);

    // How the logout looks for the page it ends on: each of the three pages probed in
    // turn for its own second (the proven way), or all three looked at in every pass
    // (the fast pace: done as soon as one shows).
    enum class LogoutProbes { OneByOne, AllAtOnce };

    // Navigates the window that shows currentUrlText to the logout address, then
    // closes the login page, the newer login page or the portal's home page,
    // whichever shows up first within 40 s.
    void logoutAndCloseBrowser(
        const QString &currentUrlText, const QString &logoutAddress, LogoutProbes probes = LogoutProbes::OneByOne);
    // The second half of it, for a logout already sent: closes the page the logout
    // ends on.
    void closeLogoutPage(LogoutProbes probes);

    // The windows whose address contains urlText, in creation order (no waiting, no
    // page needed). The filter every window search of the flows is made of.
    QList<QPointer<BrowserWindow>> windowsAt(const QString &urlText) const;

private:
    std::optional<BrowserDocument> pollDocument(const QString &urlText, int limitSeconds);

    WebBrowser &m_browser;
    const WaitClock &m_clock;
    PortalAddresses m_addresses;
    WaitClock::Cancel m_cancel;
    QPointer<BrowserWindow> m_current;
};
