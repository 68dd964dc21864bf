/*
 * Runs a many-year portal fetch in one session and sums it up. run checks the request and the
 * shared YearFetch, claims it, and drives readYears. readYears, for each year, calls readYear and
 * applies the values read to the worksheet. readYear logs in or switches client, retries once
 * after a session end, then calls fetchOne. Results gather in a BatchResult, whose summary turns
 * them into Greek text. stop cancels the YearFetch; a cancellation that reaches run as an
 * exception ends the batch, and the years not reached are then listed.
 */
#include "portal/browser/BatchFetch.h"

#include "base/BuildYear.h"
#include "base/Dialogs.h"
#include "portal/browser/BrowserError.h"
#include "worksheet/Worksheet.h"
#include "worksheet/YearApply.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QPointer>

#include <algorithm>

namespace {

// Shows milliseconds as seconds with one decimal and the Greek decimal comma: 12345 gives "12,3".
QString seconds(qint64 ms)
{
    return QLocale(QLocale::Greek).toString(double(ms) / 1000.0, 'f', 1);
}

} // namespace

// Keeps the order in which the years were tried, so the list runs newest first when the years come
// from batchYears.
QList<int> BatchResult::yearsRead() const
{
    QList<int> read;
    for (const BatchYearResult &year : years) {
        if (year.result.reachedReading())
            read.append(year.year);
    }
    return read;
}

// The years tried that did not reach reading. Years never tried (notReached) are not here.
QList<BatchYearResult> BatchResult::failures() const
{
    QList<BatchYearResult> failed;
    for (const BatchYearResult &year : years) {
        if (!year.result.reachedReading())
            failed.append(year);
    }
    return failed;
}

QString BatchResult::summary() const
{
    QStringList lines;
    if (!loginFailure.isEmpty())
        lines << loginFailure;
    QStringList read;
    for (const int year : yearsRead())
        read << QString::number(year);
    // Gives the count and the list of years read, or "κανένα" when there are none: reading 2021
    // and 2019 gives "(2): 2021, 2019".
    lines << QStringLiteral("Έτη που αντλήθηκαν (%1): %2")
                 .arg(read.size())
                 .arg(read.isEmpty() ? QStringLiteral("κανένα") : read.join(QStringLiteral(", ")));
    const QList<BatchYearResult> failed = failures();
    if (!failed.isEmpty()) {
        lines << QStringLiteral("Έτη που δεν αντλήθηκαν (%1):").arg(failed.size());
        for (const BatchYearResult &year : failed)
            lines << QStringLiteral("%1: %2").arg(year.year).arg(year.result.reason);
    }
    // These years are listed apart from the failures because they never ran.
    if (!notReached.isEmpty()) {
        QStringList left;
        for (const int year : notReached)
            left << QString::number(year);
        lines << QStringLiteral("Έτη που δεν έγιναν λόγω διακοπής: %1").arg(left.join(QStringLiteral(", ")));
    }
    lines << QStringLiteral("Συνολικός χρόνος: %1 δευτ.").arg(seconds(elapsedMs));
    return lines.join(QLatin1Char('\n'));
}

BatchFetch::BatchFetch(YearFetch &fetch, QObject *parent)
    : QObject(parent)
    , m_fetch(fetch)
{ }

// Drops years outside FirstFetchYear..LastTaxYear and any repeats, then sorts newest first. {2019,
// 2021, 2019} gives {2021, 2019}.
QList<int> BatchFetch::batchYears(const QList<int> &tickedYears)
{
    QList<int> years;
    for (const int year : tickedYears) {
        if (year >= BuildYear::FirstFetchYear && year <= BuildYear::LastTaxYear && !years.contains(year))
            years.append(year);
    }
    std::sort(years.begin(), years.end(), std::greater<int>());
    return years;
}

void BatchFetch::stop()
{
    // Does nothing outside a run. Otherwise the year fetch's cancel ends the step under way.
    if (!m_running)
        return;
    m_stopRequested = true;
    m_fetch.cancel();
}

FetchResult BatchFetch::readYear(
    PortalSession &session, const PortalCredentials &credentials, int year, QString &clientRefusal)
{
    // Puts the portal's reason in clientRefusal as well as in the result, so the batch carries it
    // in both places.
    const auto refused = [&] {
        clientRefusal = session.failureReason();
        return FetchResult::ended(FetchOutcome::LoginFailed, clientRefusal);
    };
    // This stays the result only if both attempts end at the continue: a failed switch with the
    // session lost, twice.
    FetchResult result = FetchResult::ended(FetchOutcome::SessionEnded, YearFetch::SessionEndedMessage.arg(year));
    // The portal ended the session: log in again, once for this year.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            if (!session.isLoggedIn()) {
                if (!session.login(credentials)) {
                    if (session.clientRefused())
                        return refused();
                    return FetchResult::ended(
                        FetchOutcome::LoginFailed, YearFetch::LoginFailedMessage.arg(session.failureReason()));
                }
            } else if (session.afm() != credentials.afm && !session.switchClient(credentials.afm)) {
                // A failed switch with the session still open means the portal refused the client.
                // A closed session goes round again to log in.
                if (session.isLoggedIn())
                    return refused();
                continue;
            }
            result = session.fetchOne(year);
        } catch (const BrowserError &error) {
            // A cancellation passes on to run, which lists the years left. Any other browser error
            // fails only this year.
            if (session.isCancelled())
                throw;
            // This year fails; the next one starts from a fresh login.
            session.logout();
            return FetchResult::ended(FetchOutcome::BrowserFailed, error.message());
        }
        // Only a session end earns the second attempt; any other outcome, success or failure, is
        // returned.
        if (result.outcome != FetchOutcome::SessionEnded)
            break;
    }
    return result;
}

void BatchFetch::readYears(PortalSession &session, const PortalCredentials &credentials, const QList<int> &years,
    Worksheet &worksheet, BatchResult &batch, const BatchYearHooks &hooks)
{
    for (const int year : years) {
        // The 1-based index comes from the years already recorded, one per year finished.
        if (hooks.yearStarted)
            hooks.yearStarted(year, int(batch.years.size()) + 1, int(years.size()));
        QElapsedTimer timer;
        timer.start();
        FetchResult result = readYear(session, credentials, year, batch.clientRefusal);
        session.checkpoint();
        if (result.reachedReading()) {
            if (hooks.computing)
                hooks.computing(year);
            // A year whose computation leaves the amount range is not taken; the
            // summary tells why.
            if (const Status applied = applyYear(worksheet, year, result.values); !applied)
                result = FetchResult::ended(FetchOutcome::BeyondRange, applied.message());
        }
        // Recorded before yearFinished. run counts batch.years to find where the years not reached
        // begin.
        batch.years.append(BatchYearResult { year, result, timer.elapsed() });
        if (hooks.yearFinished)
            hooks.yearFinished(year, result);
        // Without a login (or the client) no other year can be read.
        if (result.outcome == FetchOutcome::LoginFailed) {
            // A failed login or a refused client ends the loop. The later years are not recorded
            // anywhere, unlike after a stop, where notReached lists them.
            batch.loginFailure = result.reason;
            break;
        }
    }
}

BatchResult BatchFetch::run(const FetchRequest &request, const QList<int> &years)
{
    BatchResult batch;
    FetchRequest checked = request;
    // Used only for checkRequest: the newest batch year, or 0 for an empty list, stands in for the
    // year check.
    checked.yearSelected = true;
    checked.year = years.isEmpty() ? 0 : years.first();
    // A busy year fetch is refused before any check, with the signal and no dialog.
    if (m_fetch.isRunning()) {
        emit m_fetch.busyRefused(YearFetch::BusyMessage);
        batch.loginFailure = YearFetch::BusyMessage;
        return batch;
    }
    if (const QString message = YearFetch::checkRequest(checked); !message.isEmpty()) {
        m_fetch.dialogs().showMessage(message);
        batch.loginFailure = message;
        return batch;
    }

    QElapsedTimer total;
    total.start();
    // From claim to release the year fetch counts as running. release runs at the end whether or
    // not the batch was stopped, as long as the fetch object still exists.
    m_fetch.claim(request.extraSeconds);
    m_running = true;
    PortalSession &session = m_fetch.session();
    const PortalCredentials credentials { request.afm, request.userName, request.password, request.accountant };
    // These guards let the end of run skip the year fetch or this object if either was destroyed
    // during the run.
    QPointer<YearFetch> alive(&m_fetch);
    QPointer<BatchFetch> self(this);
    BatchYearHooks hooks;
    // The hooks capture this and re-emit each step as a signal of this object or of the year
    // fetch.
    hooks.yearStarted = [this](int year, int index, int count) { emit yearStarted(year, index, count); };
    hooks.computing = [this](int year) {
        emit m_fetch.stepChanged(FetchStep::Computing, YearFetch::stepText(FetchStep::Computing, year));
    };
    hooks.yearFinished = [this](int year, const FetchResult &result) { emit yearFinished(year, result); };
    try {
        session.closeStrayLoginWindows();
        emit m_fetch.busyShown();
        readYears(session, credentials, years, m_fetch.worksheet(), batch, hooks);
        // Whatever happened, unless the portal ended the session.
        session.logout();
        // Totals are worked out once, after every year has been applied on its own.
        m_fetch.worksheet().recalculateTotals();
        emit m_fetch.busyHidden();
    } catch (const FetchCancelled &) {
        batch.stopped = true;
    } catch (const BrowserError &) {
        batch.stopped = true;
    }
    if (batch.stopped && alive && self) {
        // The year under way when the user stopped, and the ones after it.
        for (qsizetype i = batch.years.size(); i < years.size(); ++i)
            batch.notReached.append(years.at(i));
        // Stands in for the logout that the exception skipped.
        session.logoutInBackground();
    }
    batch.elapsedMs = total.elapsed();
    if (alive)
        m_fetch.release();
    if (self)
        m_running = false;
    return batch;
}
