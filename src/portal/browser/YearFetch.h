#pragma once

#include "portal/FetchPace.h"
#include "portal/browser/FetchResult.h"
#include "portal/browser/PortalSession.h"

#include <QObject>
#include <QString>

#include <functional>

class BrowserDriver;
class Dialogs;
class Worksheet;

using YearFetchResult = FetchResult;

// A year's fetch from the tax portal, without the window: the checks of the button,
// the login, the year page, the print page (up to 2013) or the assessment report
// (from 2014), the year computation, the logout where it belongs, and the totals.
// It runs on the user-interface thread; every wait keeps the event loop running.
class YearFetch : public QObject
{
    Q_OBJECT

public:
    static inline const QString &YearNotSelectedMessage = FetchMessages::YearNotSelected;
    static inline const QString &AfmMissingMessage = FetchMessages::AfmMissing;
    static inline const QString &CredentialsMissingMessage = FetchMessages::CredentialsMissing;
    static inline const QString &NoReportWindowMessage = FetchMessages::NoReportWindow;
    static inline const QString &OtherTaxpayerMessage = FetchMessages::OtherTaxpayer;
    static inline const QString &BusyMessage = FetchMessages::Busy;
    static inline const QString &CounterText = FetchMessages::Counter;
    static inline const QString &LoginFailedMessage = FetchMessages::LoginFailed;
    static inline const QString &SessionEndedMessage = FetchMessages::SessionEnded;
    static inline const QString &CancelledMessage = FetchMessages::Cancelled;

    YearFetch(BrowserDriver &driver, Worksheet &worksheet, Dialogs &dialogs, QObject *parent = nullptr);
    ~YearFetch() override;

    // The message of the first check the request fails, or an empty text.
    static QString checkRequest(const FetchRequest &request);

    // Places the browser window at the start of the login (the window does it).
    void setPlaceBrowser(std::function<void()> placeBrowser) { m_session.setPlaceBrowser(std::move(placeBrowser)); }

    // Fixed pauses (the default) or waits for conditions; see FetchPace.
    FetchPace pace() const { return m_pace; }
    void setPace(FetchPace pace) { m_pace = pace; }

    // The button's whole handler: refuses a second fetch (busyRefused, no message box),
    // checks the request, closes a stray login window, logs in, fetches the year,
    // logs out (whatever happened, unless the portal had ended the session), applies
    // the year (applyYear) or recalculates the totals, and closes every browser window.
    FetchResult run(const FetchRequest &request);

    // The portal session every run of this fetch works in (the batch's too).
    PortalSession &session() { return m_session; }
    Worksheet &worksheet() const { return m_worksheet; }
    Dialogs &dialogs() const { return m_dialogs; }

    // Claims the fetch for a run that is about to start (the batch's, say): false, with
    // busyRefused, while another runs. The session is readied for the run (pace, extra
    // time, no Stop pending). release() when the run is over.
    bool claim(int extraSeconds);
    void release() { m_running = false; }

    bool isRunning() const { return m_running; }
    FetchStep step() const { return m_step; }

    // Ends the running fetch at its next step: nothing more is written, no message is
    // shown, the logout is sent and the browser's windows close.
    void cancel();

    static QString stepText(FetchStep step, int year) { return fetchStepText(step, year); }

signals:
    // The busy panel: shown when a fetch starts, hidden when it ends (it stays after a
    // browser failure, until the user clicks it).
    void busyShown();
    void busyHidden();
    void stepChanged(FetchStep step, const QString &text);
    // "ΟΚ" once an assessment report of the right taxpayer has been read.
    void counterChanged(const QString &text);
    // cancel() was called: a pause that waits ends at once.
    void cancelRequested();
    // A fetch was asked for while one runs; it was not started.
    void busyRefused(const QString &message);

private:
    // The login and the year, as far as they go; the logout is the run's.
    FetchResult loginAndFetch(const FetchRequest &request);

    PortalSession m_session;
    Worksheet &m_worksheet;
    Dialogs &m_dialogs;
    bool m_running = false;
    FetchStep m_step = FetchStep::Login;
    FetchPace m_pace = FetchPace::Fixed;
};
