#pragma once

#include "base/E1Values.h"
#include "portal/FetchPace.h"
#include "portal/browser/PortalLogin.h"

#include <QObject>
#include <QString>

#include <functional>

class BatchFetch;
class BrowserDriver;
class BrowserWindow;
class Dialogs;
class Worksheet;

// What one press of a year's fetch button hands to the fetch.
struct FetchRequest
{
    int year = 0;
    // Whether the year's box is ticked (the worksheet shows the year).
    bool yearSelected = false;
    QString afm;
    QString userName;
    QString password;
    bool accountant = false;
    // Extra seconds to wait for the print page or the assessment report.
    int extraSeconds = 10;
};

// Where a fetch stands, for the busy panel.
enum class FetchStep { Login, YearPage, PrintPage, Report, Reading, Logout, Computing };

enum class FetchOutcome {
    Refused,           // a check of the request failed, or another fetch runs: nothing done
    LoginFailed,
    YearPageMissing,
    YearSelectMissing,
    ButtonMissing,
    PrintPageMissing,  // the E1 print page (up to 2013) never showed its fields
    NoReportWindow,
    OtherTaxpayer,
    Read,              // the year was read and computed
    BrowserFailed,     // a browser call failed; the fetch ended there
    Cancelled,         // the window went away during the fetch, or the user stopped it
    SessionEnded,      // the portal showed its login form again before the year was read
    BeyondRange,       // the year was read, but its computation left the amount range: nothing written
};

// Where the E1 values of a year were read.
enum class E1Source { None, PrintPage, AssessmentReport };

// What a year's fetch hands back: how it ended and, once read, the year's E1 values.
// Applying them to a worksheet is up to the caller (applyYear).
struct FetchResult
{
    FetchOutcome outcome = FetchOutcome::Refused;
    // Why the fetch did not reach the reading of the year, in the user's words.
    QString reason;
    E1Values values;
    E1Source source = E1Source::None;

    bool reachedReading() const { return outcome == FetchOutcome::Read; }
    // A fetch that ended without values.
    static FetchResult ended(FetchOutcome outcome, const QString &reason)
    {
        FetchResult result;
        result.outcome = outcome;
        result.reason = reason;
        return result;
    }
};
using YearFetchResult = FetchResult;

// "print page" / "assessment report".
QString e1SourceName(E1Source source);

// A year's fetch from the tax portal, without the window: the checks of the button,
// the login, the year page, the print page (up to 2013) or the assessment report
// (from 2014), the year computation, the logout where it belongs, and the totals.
// It runs on the user-interface thread; every wait keeps the event loop running.
class YearFetch : public QObject
{
    Q_OBJECT

public:
    static const QString YearNotSelectedMessage;
    static const QString AfmMissingMessage;
    static const QString CredentialsMissingMessage;
    static const QString NoReportWindowMessage;
    static const QString OtherTaxpayerMessage;
    static const QString BusyMessage;
    static const QString CounterText;
    static const QString LoginFailedMessage;
    static const QString SessionEndedMessage;
    static const QString CancelledMessage;

    YearFetch(BrowserDriver &driver, Worksheet &worksheet, Dialogs &dialogs, QObject *parent = nullptr);
    ~YearFetch() override;

    // The message of the first check the request fails, or an empty text.
    static QString checkRequest(const FetchRequest &request);

    // Places the browser window at the start of the login (the window does it).
    void setPlaceBrowser(std::function<void()> placeBrowser) { m_placeBrowser = std::move(placeBrowser); }

    // Fixed pauses (the default) or waits for conditions; see FetchPace.
    FetchPace pace() const { return m_pace; }
    void setPace(FetchPace pace) { m_pace = pace; }

    // The button's whole handler: refuses a second fetch (busyRefused, no message box),
    // checks the request, closes a stray login window, fetches the year, applies it
    // (applyYear) or recalculates the totals, and closes every browser window it opened.
    FetchResult run(const FetchRequest &request);

    bool isRunning() const { return m_running; }
    FetchStep step() const { return m_step; }

    // Ends the running fetch at its next step: nothing more is written, no message is
    // shown, the browser's windows are closed.
    void cancel();

    static QString stepText(FetchStep step, int year);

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
    friend class BatchFetch;
    // Thrown inside the fetch once it has been cancelled; caught where the run started.
    struct Cancelled
    {
    };
    // How one year of a run goes: a single fetch logs in and, from 2014, logs out; a
    // batch logs in once and logs out at its end.
    struct YearOptions
    {
        bool logIn = true;
        bool logOutAfterReport = true;
    };

    FetchResult fetchYear(const FetchRequest &request, const YearOptions &options);
    // The login step with its pause; a failure gives the reason in result.
    bool logIn(const FetchRequest &request, FetchResult &result);
    FetchResult readAssessmentReport(const FetchRequest &request, const QString &yearPageUrl, const YearOptions &options);
    void enterStep(FetchStep step, int year);
    // A fixed pause that ends early when the fetch is cancelled.
    void pause(int ms);
    // At the fixed pace the pause of fixedMs; at the fast pace a wait until ready gives
    // true, at most limitSeconds plus the extra time (no wait when ready is empty).
    void settle(int fixedMs, int limitSeconds, const std::function<bool()> &ready);
    bool fast() const { return m_pace == FetchPace::Fast; }
    // Throws when the fetch has been cancelled.
    void checkpoint() const;
    void closeBrowserWindows();
    // Closes the report windows an earlier fetch left behind, and the pop-ups still
    // waiting for a report; yearWindow stays.
    void closeStaleReportWindows(const BrowserWindow *yearWindow);
    static bool isReportAddress(const QString &address);

    BrowserDriver &m_driver;
    Worksheet &m_worksheet;
    Dialogs &m_dialogs;
    std::function<void()> m_placeBrowser;
    bool m_running = false;
    bool m_cancelled = false;
    FetchStep m_step = FetchStep::Login;
    FetchPace m_pace = FetchPace::Fixed;
    // The extra seconds of the request that runs, for the fast pace's limits.
    int m_extraSeconds = 0;
};
