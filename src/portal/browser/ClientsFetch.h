#pragma once

#include "portal/FetchPace.h"
#include "portal/browser/PortalSession.h"
#include "portal/browser/YearFetch.h"
#include "records/ClientRunState.h"
#include "records/ClientYearChoice.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class BrowserDriver;
class Dialogs;

// What a many-clients run is asked for.
struct ClientRunRequest
{
    // The folder of the worksheets (Tables); the run's state is written into it.
    QString tablesFolder;
    // The clients, in the order they are fetched.
    QStringList afms;
    ClientYearChoice years;
    // The accountant's portal credentials.
    QString userName;
    QString password;
    int extraSeconds = 10;
};

// How a run ended.
struct ClientRunOutcome
{
    ClientRunState state;
    // Stopped by the user: the clients not finished wait for the next start.
    bool stopped = false;
    // The accountant's login failed: the run ended; the clients not finished wait.
    QString loginFailure;
    // Problems that did not stop the run (a damaged state or side file, a backup).
    QStringList notes;

    bool allRead() const;
};

// The accountant's office: every chosen client's worksheet brought up to date in one
// portal session (PortalSession). One login for the whole run; for each client the
// switch to it on the client page, its years read by the single-client batch's loop
// (BatchFetch::readYears), the
// worksheet computed, recalculated and saved as Tables/<AFM>_2026.grd (a backup of the
// previous file kept first) with its kept E1 values, and the run's state written. A
// client the portal refuses, or whose years all fail, is reported and the run goes on;
// a session the portal ends is logged in again. A run started again with the same
// choice goes on after the last client it finished.
class ClientsFetch : public QObject
{
    Q_OBJECT

public:
    static const QString NoYearsMessage;
    static const QString NoYearReadMessage;
    static const QString BusyMessage;

    ClientsFetch(BrowserDriver &driver, Dialogs &dialogs, QObject *parent = nullptr);

    void setPace(FetchPace pace) { m_pace = pace; }
    FetchPace pace() const { return m_pace; }
    // Places the browser window at each login (the window does it).
    void setPlaceBrowser(std::function<void()> placeBrowser) { m_session.setPlaceBrowser(std::move(placeBrowser)); }

    ClientRunOutcome run(const ClientRunRequest &request);
    bool isRunning() const { return m_running; }
    // Ends the run after the current step; the finished clients stay saved.
    void stop();

    // The state file of a run over the folder's worksheets.
    static QString stateFile(const QString &tablesFolder) { return ClientRunState::fileIn(tablesFolder); }
    static QString choiceOf(const ClientRunRequest &request);

signals:
    // The run's state as it stands, at its start and after each client.
    void stateChanged(const ClientRunState &state);
    void clientStarted(int index, int count, const QString &afm);
    void stepChanged(int index, int year, const QString &text);
    void clientFinished(int index, const ClientRunClient &client);

private:
    // One client's worksheet: loaded, fetched, saved. False when the run must end
    // (a stop, the accountant's login failed); the client then stays waiting.
    bool runClient(const ClientRunRequest &request, int index, ClientRunOutcome &outcome);

    PortalSession m_session;
    Dialogs &m_dialogs;
    FetchPace m_pace = FetchPace::Fixed;
    bool m_running = false;
    bool m_stopRequested = false;
    // A client's years are under way: a Stop ends their wait at once.
    bool m_readingClient = false;
    // The client and the year under way, for stepChanged.
    int m_clientIndex = 0;
    int m_year = 0;
};
