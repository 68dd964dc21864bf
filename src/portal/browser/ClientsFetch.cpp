/*
 * Brings many clients' worksheets up to date in one portal session, resuming from the run state
 * saved in the Tables folder. run owns the loop, the state file and the final logout; for each
 * client runClient loads the worksheet, reads the requested years the worksheet has ticked through
 * BatchFetch::readYears, saves the years read and sets the client's status, returning false when
 * the loop must end. The state is written to disk after each client, before that client is
 * reported. stop sets a flag that run and runClient read, and cancels the session at once only
 * while a client's years are under way. m_clientIndex and m_year keep the session's step texts
 * tagged with the client and year under way.
 */
#include "portal/browser/ClientsFetch.h"

#include "base/BuildYear.h"
#include "base/Dialogs.h"
#include "portal/browser/BatchFetch.h"
#include "portal/browser/BrowserError.h"
#include "records/ClientWorksheetFile.h"
#include "records/TablesFolder.h"
#include "worksheet/KeptE1Values.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetLayout.h"

#include <QElapsedTimer>
#include <QPointer>

const QString ClientsFetch::NoYearsMessage
    = QStringLiteral("Κανένα από τα έτη που ζητήθηκαν δεν είναι επιλεγμένο στο φύλλο του πελάτη.");
const QString ClientsFetch::NoYearReadMessage = QStringLiteral("Δεν αντλήθηκε κανένα έτος.");
const QString ClientsFetch::BusyMessage = QStringLiteral("Μια άντληση βρίσκεται ήδη σε εξέλιξη.");

bool ClientRunOutcome::allRead() const
{
    // A client left to fetch, a stop or a login failure is enough for false; otherwise every
    // client must be Done with no year failure, so a single unread year keeps the result false.
    if (stopped || !loginFailure.isEmpty() || state.nextIndex() < state.clients.size())
        return false;
    for (const ClientRunClient &client : state.clients) {
        if (client.status != ClientRunStatus::Done || !client.yearFailures.isEmpty())
            return false;
    }
    return true;
}

ClientsFetch::ClientsFetch(BrowserDriver &driver, Dialogs &dialogs, QObject *parent)
    : QObject(parent)
    , m_session(driver)
    , m_dialogs(dialogs)
{
    // The session's FetchStep value is dropped; only its text is passed on, with the client and
    // year under way.
    connect(&m_session, &PortalSession::stepChanged, this,
        [this](FetchStep, const QString &text) { emit stepChanged(m_clientIndex, m_year, text); });
}

QString ClientsFetch::choiceOf(const ClientRunRequest &request)
{
    // The key is built from the AFM list and the year choice's text; run hands it to resumeOrStart
    // together with the state file.
    return ClientRunState::choiceKey(request.afms, request.years.text());
}

void ClientsFetch::stop()
{
    // Outside a run a stop is ignored, so a later run does not start already stopped.
    if (!m_running)
        return;
    m_stopRequested = true;
    // Between clients the flag alone ends the loop; inside readYears the session must be cancelled
    // to break its waits.
    if (m_readingClient)
        m_session.cancel();
}

ClientRunOutcome ClientsFetch::run(const ClientRunRequest &request)
{
    ClientRunOutcome outcome;
    // A second call during a run hands back BusyMessage as a login failure with a default state
    // and touches nothing.
    if (m_running) {
        outcome.loginFailure = BusyMessage;
        return outcome;
    }
    const QString stateFile = ClientsFetch::stateFile(request.tablesFolder);
    QString problem;
    // The state is resumed before the credentials and folder are checked, so even a run that
    // cannot start hands back the clients' standing; a damaged state file only adds a note.
    outcome.state = ClientRunState::resumeOrStart(stateFile, choiceOf(request), request.afms, &problem);
    if (!problem.isEmpty())
        outcome.notes << problem;
    if (request.userName.isEmpty() || request.password.isEmpty()) {
        outcome.loginFailure = YearFetch::CredentialsMissingMessage;
        return outcome;
    }

    if (const Status folder = TablesFolder::ensureExists(request.tablesFolder); !folder) {
        outcome.loginFailure = folder.message();
        return outcome;
    }

    // Set only once every check has passed, so an early return never leaves the object marked as
    // running.
    m_running = true;
    m_stopRequested = false;
    m_session.start(m_pace, request.extraSeconds);
    m_session.closeStrayLoginWindows();
    // Detects this object being deleted while runClient is under way; run then returns at once
    // without touching its members.
    QPointer<ClientsFetch> alive(this);
    QElapsedTimer sitting;
    sitting.start();
    // Time adds up over resumed runs: a state resumed at 60 000 ms plus 5 000 ms of this sitting
    // is saved as 65 000 ms.
    const qint64 earlier = outcome.state.elapsedMs;
    emit stateChanged(outcome.state);
    // Starting at nextIndex skips the clients an earlier run with the same choice already
    // finished.
    for (int index = outcome.state.nextIndex(); index < outcome.state.clients.size(); ++index) {
        if (m_stopRequested) {
            outcome.stopped = true;
            break;
        }
        const bool goOn = runClient(request, index, outcome);
        if (!alive)
            return outcome;
        outcome.state.elapsedMs = earlier + sitting.elapsed();
        outcome.state.finished = outcome.state.nextIndex() == outcome.state.clients.size();
        // A failed save is only a note; the loop goes on with the state held in memory.
        if (const Status saved = outcome.state.save(stateFile); !saved)
            outcome.notes << saved.message();
        // Reported once its state is on disk: whatever happens next, it is not fetched again.
        if (outcome.state.clients.at(index).isFinished())
            emit clientFinished(index, outcome.state.clients.at(index));
        emit stateChanged(outcome.state);
        if (!goOn)
            break;
    }
    // Catches a stop that arrived during the last client, after the loop's own check.
    if (m_stopRequested)
        outcome.stopped = true;
    // Every run ends with the logout, unless the portal had ended the session; after
    // a Stop within a client's steps it is sent without waiting for the answer.
    if (m_session.isCancelled())
        m_session.logoutInBackground();
    else
        m_session.logout();
    m_running = false;
    return outcome;
}

bool ClientsFetch::runClient(const ClientRunRequest &request, int index, ClientRunOutcome &outcome)
{
    // A reference into the run's state, so every status change lands in what is saved; finish
    // records status, reason and time and always returns true, so the loop goes on.
    ClientRunClient &client = outcome.state.clients[index];
    const int count = int(outcome.state.clients.size());
    emit clientStarted(index, count, client.afm);
    QElapsedTimer timer;
    timer.start();

    const auto finish = [&](ClientRunStatus status, const QString &reason) {
        client.status = status;
        client.reason = reason;
        client.elapsedMs = timer.elapsed();
        return true;
    };

    Worksheet worksheet(m_dialogs);
    KeptE1Values kept;
    bool existed = false;
    QString sideProblem;
    const QString file = ClientWorksheetFile::fileOf(request.tablesFolder, client.afm);
    // A worksheet that cannot be loaded fails this client only.
    if (const Status loaded = ClientWorksheetFile::load(file, worksheet, kept, &existed, &sideProblem); !loaded)
        return finish(ClientRunStatus::Failed, loaded.message());
    if (!sideProblem.isEmpty())
        outcome.notes << sideProblem;

    // The years the client's worksheet shows, as the single-client batch takes them.
    QList<int> years;
    QStringList notShown;
    // With 2020 to 2022 requested and only 2021 ticked, years is [2021] and 2020 and 2022 become
    // failures with YearNotSelectedMessage.
    for (const int year : request.years.yearsFor(worksheet)) {
        if (worksheet.years().isChecked(year))
            years.append(year);
        else
            notShown << QStringLiteral("%1: %2").arg(year).arg(YearFetch::YearNotSelectedMessage);
    }
    // Cleared so a client fetched again after a stop starts with none of its earlier years.
    client.yearsRead.clear();
    client.yearFailures = notShown;
    if (years.isEmpty())
        return finish(ClientRunStatus::Failed, NoYearsMessage);

    const PortalCredentials credentials { client.afm, request.userName, request.password, true };
    m_clientIndex = index;
    m_year = 0;
    BatchYearHooks hooks;
    hooks.yearStarted = [this](int year, int, int) { m_year = year; };
    hooks.computing
        = [this, index](int year) { emit stepChanged(index, year, YearFetch::stepText(FetchStep::Computing, year)); };
    BatchResult result;
    // Set before the flag is checked, so a stop either finds this flag set and cancels the session
    // itself or was already requested and is cancelled here.
    m_readingClient = true;
    if (m_stopRequested)
        m_session.cancel();
    try {
        // recalculateTotals runs only when readYears returns normally.
        BatchFetch::readYears(m_session, credentials, years, worksheet, result, hooks);
        worksheet.recalculateTotals();
    } catch (const FetchCancelled &) {
        result.stopped = true;
    } catch (const BrowserError &) {
        result.stopped = true;
    }
    m_readingClient = false;

    // Years that reached reading are kept with their values and source; any other year is a
    // failure unless its reason is the client's refusal.
    for (const BatchYearResult &year : result.years) {
        if (year.result.reachedReading()) {
            client.yearsRead.append(year.year);
            kept.keep(year.year, year.result.values, KeptE1Values::fetchSourceOf(year.year));
        } else if (year.result.reason != result.clientRefusal) {
            // A refused client is reported once, not again for the year it was refused at.
            client.yearFailures << QStringLiteral("%1: %2").arg(year.year).arg(year.result.reason);
        }
    }
    // The years read are saved whatever happened after them.
    if (!client.yearsRead.isEmpty()) {
        // The previous worksheet file is backed up before it is overwritten; a failed backup is
        // only a note.
        if (const Status backup = ClientWorksheetFile::keepBackup(file); !backup)
            outcome.notes << backup.message();
        if (const Status saved = ClientWorksheetFile::save(worksheet, kept, file); !saved) {
            finish(ClientRunStatus::Failed, saved.message());
            // The save failed: the client is Failed, and the run ends only if the read was
            // stopped.
            return !result.stopped;
        }
        // Row 33 of the most recent year the worksheet shows.
        for (int year = BuildYear::LastTaxYear; year >= BuildYear::FirstSelectableYear; --year) {
            if (worksheet.years().isChecked(year)) {
                client.finalBalance
                    = worksheet.grid().cell(WorksheetLayout::taxpayerColumn(year), WorksheetLayout::FinalBalanceRow);
                break;
            }
        }
    }
    if (result.stopped) {
        // The client is not finished: the next start fetches it again.
        client.status = ClientRunStatus::Waiting;
        client.elapsedMs = timer.elapsed();
        outcome.stopped = true;
        return false;
    }
    // Checked before the login failure: a refused client is Failed and the run goes on to the
    // next.
    if (!result.clientRefusal.isEmpty())
        return finish(ClientRunStatus::Failed, result.clientRefusal);
    if (!result.loginFailure.isEmpty() && client.yearsRead.isEmpty()) {
        // The accountant's login failed: no other client can be read either.
        client.status = ClientRunStatus::Waiting;
        outcome.loginFailure = result.loginFailure;
        return false;
    }
    if (client.yearsRead.isEmpty())
        return finish(ClientRunStatus::Failed, NoYearReadMessage);
    // Done even when some years failed; those keep allRead false through yearFailures.
    finish(ClientRunStatus::Done, QString());
    // A login again after the session ended failed: the next clients cannot be read.
    if (!result.loginFailure.isEmpty()) {
        outcome.loginFailure = result.loginFailure;
        return false;
    }
    return true;
}
