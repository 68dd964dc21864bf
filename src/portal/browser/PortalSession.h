#pragma once

#include "portal/FetchPace.h"
#include "portal/browser/FetchResult.h"
#include "portal/browser/PortalLogin.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class BrowserDocument;
class BrowserDriver;
class BrowserWindow;

// One session on the tax portal through the embedded browser: the login (as the
// taxpayer, or as the accountant inside a client's data), the switch to another
// client, the reading of years one by one, and the logout. Every run is built on it:
// a year's button, the batch, the many-clients run and the command line.
//
//     PortalSession session(driver);
//     session.start(FetchPace::Fast, 10);
//     if (session.login(credentials))
//         for (int year : years)
//             FetchResult read = session.fetchOne(year);   // nothing written anywhere
//     session.logout();                                    // always, whatever happened
//
// Every page step works whichever window the page arrives in: a new window, a named
// one, or the portal's own window replaced (the portal's own window is then taken back
// to the year page). The portal's own window is never closed before the logout.
//
// Steps throw FetchCancelled once cancel() has been called (every wait ends on its next
// pass), and BrowserError when a browser call fails. Runs on the user-interface
// thread; every wait keeps the event loop running.
class PortalSession : public QObject
{
    Q_OBJECT

public:
    static const QString ClientRefusedMessage;
    static const QString ClientNoAnswerMessage;

    explicit PortalSession(BrowserDriver &driver, QObject *parent = nullptr);

    BrowserDriver &driver() const { return m_driver; }

    // Places the browser window at the start of the login (the window does it).
    void setPlaceBrowser(std::function<void()> placeBrowser) { m_placeBrowser = std::move(placeBrowser); }

    // Readies the session for a run: the pace, the user's extra seconds for the print
    // page and the report, and no Stop pending.
    void start(FetchPace pace, int extraSeconds);
    FetchPace pace() const { return m_pace; }

    // Opens the portal and logs in; an accountant then enters credentials.afm's data.
    // false when the login failed: failureReason() says why, in the user's words. An
    // accountant whose client the portal refused stays logged in (isLoggedIn()) with
    // no client's data (afm() empty, clientRefused()).
    bool login(const PortalCredentials &credentials);
    const QString &failureReason() const { return m_failureReason; }
    // Logged in, as far as the session knows: a login that went through, and no login
    // form since (a year or a client switch that met it ends this).
    bool isLoggedIn() const { return m_loggedIn; }

    // An accountant's session only: the data of another client, in the same session.
    // false (and failureReason()) when the client page did not take the tax number:
    // refused (clientRefused()), or the session ended (isLoggedIn() false).
    bool switchClient(const QString &afm);
    // The last login or switch ended on the client page again: the portal refused the
    // tax number (ClientRefusedMessage).
    bool clientRefused() const { return m_clientRefused; }
    // The tax number whose data the session reads (the taxpayer's, or the client's);
    // empty while an accountant's session shows no client's data.
    const QString &afm() const { return m_afm; }

    // Reads one year of the logged-in session: its page, then the print page (up to
    // 2013) or the assessment report (from 2014). Stays logged in (unless the portal
    // ended the session: SessionEnded); writes nothing but the result. "ΟΚ" goes to counterChanged once a report of the
    // right tax number is read.
    FetchResult fetchOne(int year);

    // Logs out unless the session has ended (or never began), then closes every window
    // of the browser. Never throws; after a Stop use logoutInBackground().
    void logout();
    // The same, for a run that was stopped: the logout is sent from the portal's own
    // window, which closes itself once the portal has answered; the call returns at once.
    void logoutInBackground();

    // Whether the portal shows its login form: the session ended (or never began).
    bool sessionEnded() const;

    // Stop: every wait of the session ends on its next pass, and the step throws.
    void cancel() { m_cancelled = true; }
    bool isCancelled() const { return m_cancelled; }
    // Throws FetchCancelled once the session has been stopped.
    void checkpoint() const;

    // Closes a login window that a run left behind, before a new run.
    void closeStrayLoginWindows();
    // Closes every window but the portal's own that shows the login form: a report
    // window the portal's end of a session sent there would pass for the next
    // session's end.
    void closeLoginPopups();
    // Closes every window of the browser, without logging out.
    void closeBrowserWindows();

signals:
    void stepChanged(FetchStep step, const QString &text);
    // "ΟΚ" once an assessment report of the right taxpayer has been read.
    void counterChanged(const QString &text);

private:
    // How the year page of a generation of years is reached: the address the portal's
    // window is sent to (none: the page already shows), the page that holds the select
    // "YEAR" and the option chosen in it (none: nothing to choose), and the year page.
    struct YearRoute
    {
        QString open;
        QString selectPage;
        QString option;
        QString yearPage;
    };
    YearRoute routeOf(int year) const;
    FetchResult fetchYearPage(int year);
    // The portal's answer to a client's tax number: the client's year chooser (true),
    // the client page again (refused) or the login form (the session ended).
    bool clientTaken(const QString &afm);
    std::optional<BrowserDocument> reachYearPage(int year, FetchResult &failure);
    FetchResult readPrintPage(int year, const QString &yearPageUrl, const BrowserElement &button);
    FetchResult readReport(int year, const QString &yearPageUrl, const BrowserElement &button);

    // The portal's own window: the browser instance while it is open, else the window
    // the last lookup settled on when it is no pop-up.
    BrowserWindow *portalWindow() const;
    // Sends the portal's own window (opened again when it is gone) to the address.
    void navigatePortalWindow(const QString &address);
    // A page that showed in the portal's own window, in place of the year page, goes:
    // the window is sent back to the year page's address.
    void returnToYearPage(const QString &yearPageUrl);
    // Closes the report windows an earlier fetch left behind, and the pop-ups still
    // waiting for a report; the portal's own window stays.
    void closeStaleReportWindows();
    static bool isReportAddress(const QString &address);

    void enterStep(FetchStep step, int year);
    // At the fixed pace the pause of fixedMs; at the fast pace a wait until ready gives
    // true, at most limitSeconds plus the extra time (no wait when ready is empty).
    void settle(int fixedMs, int limitSeconds, const std::function<bool()> &ready);
    bool fast() const { return m_pace == FetchPace::Fast; }
    // The fast pace's condition for a page a step leads to: loaded since the step, with
    // the select "YEAR"; or the login form, when the portal ended the session.
    std::function<bool()> pageReady(const QString &address) const;

    BrowserDriver &m_driver;
    std::function<void()> m_placeBrowser;
    FetchPace m_pace = FetchPace::Fixed;
    int m_extraSeconds = 10;
    bool m_cancelled = false;
    bool m_loginTried = false;
    bool m_loggedIn = false;
    bool m_clientRefused = false;
    // The portal's window shows the year chooser (right after the login).
    bool m_atChooser = false;
    QString m_afm;
    QString m_failureReason;
};
