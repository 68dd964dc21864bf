#pragma once

#include "portal/browser/PortalLogin.h"

#include <QObject>
#include <QString>

#include <functional>

class BrowserDriver;
class BrowserWindow;
class Dialogs;
class E1Values;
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
    Cancelled,         // the window went away during the fetch
};

struct FetchResult
{
    FetchOutcome outcome = FetchOutcome::Refused;
    // Why the fetch did not reach the reading of the year, in the user's words.
    QString reason;

    bool reachedReading() const { return outcome == FetchOutcome::Read; }
};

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

    YearFetch(BrowserDriver &driver, E1Values &e1, Worksheet &worksheet, Dialogs &dialogs, QObject *parent = nullptr);
    ~YearFetch() override;

    // The message of the first check the request fails, or an empty text.
    static QString checkRequest(const FetchRequest &request);

    // Places the browser window at the start of the login (the window does it).
    void setPlaceBrowser(std::function<void()> placeBrowser) { m_placeBrowser = std::move(placeBrowser); }

    // The button's whole handler: refuses a second fetch, checks the request, closes a
    // stray login window, fetches the year and recalculates the totals.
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

private:
    FetchResult fetchYear(const FetchRequest &request);
    FetchResult readAssessmentReport(const FetchRequest &request, const QString &yearPageUrl);
    void enterStep(FetchStep step, int year);
    // A fixed pause that ends early when the fetch is cancelled.
    void pause(int ms);
    // Throws when the fetch has been cancelled.
    void checkpoint() const;
    void closeBrowserWindows();
    // Closes the report windows an earlier fetch left behind, and the pop-ups still
    // waiting for a report; yearWindow stays.
    void closeStaleReportWindows(const BrowserWindow *yearWindow);
    static bool isReportAddress(const QString &address);

    BrowserDriver &m_driver;
    E1Values &m_e1;
    Worksheet &m_worksheet;
    Dialogs &m_dialogs;
    std::function<void()> m_placeBrowser;
    bool m_running = false;
    bool m_cancelled = false;
    FetchStep m_step = FetchStep::Login;
};
