#pragma once

#include "portal/browser/YearFetch.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class Worksheet;

// One year of a batch, as it ended.
struct BatchYearResult
{
    int year = 0;
    FetchResult result;
    qint64 elapsedMs = 0;
};

// What a batch did: every year it tried in order, the years it did not reach (after
// a Stop), and the time it took.
struct BatchResult
{
    QList<BatchYearResult> years;
    QList<int> notReached;
    bool stopped = false;
    qint64 elapsedMs = 0;
    // The login of the run failed: no year was tried; the reason is here.
    QString loginFailure;
    // Within a kept session: the portal did not take the client (also in loginFailure).
    QString clientRefusal;

    QList<int> yearsRead() const;
    QList<BatchYearResult> failures() const;
    bool allRead() const { return notReached.isEmpty() && failures().isEmpty() && loginFailure.isEmpty(); }
    // The summary shown at the end, in the user's words.
    QString summary() const;
};

// What the years' loop reports as it goes (each may be empty).
struct BatchYearHooks
{
    std::function<void(int year, int index, int count)> yearStarted;
    std::function<void(int year)> computing;
    std::function<void(int year, const FetchResult &result)> yearFinished;
};

// The fetch of many years in one portal session: one login, then for each year its
// page and its reader exactly as the single fetch does, the year applied to the
// worksheet (applyYear) as soon as it is read, and one logout at the end. A year that
// fails leaves its columns as they were and the run goes on; a session that the portal
// ends is logged in again once per year. Uses the year fetch's browser, pace and
// cancellation, so that a single fetch and a batch never run together.
class BatchFetch : public QObject
{
    Q_OBJECT

public:
    explicit BatchFetch(YearFetch &fetch, QObject *parent = nullptr);

    // The years a batch takes from the ticked ones: 2003 onwards (years with a fetch
    // button), newest first.
    static QList<int> batchYears(const QList<int> &tickedYears);

    // request carries the credentials and the extra time; its year and yearSelected
    // are ignored. A request that fails the checks, or a fetch already running, is
    // refused as by YearFetch::run (the result then has no years and loginFailure set
    // to the message).
    BatchResult run(const FetchRequest &request, const QList<int> &years);

    // The years' loop of every batch, in a session the caller has started and logs out
    // of (the many-clients run keeps one for all its clients): a login when the session
    // is not open (an accountant's enters credentials.afm), the switch to
    // credentials.afm when the session reads another client's data, each year read by
    // fetchOne and applied to the worksheet, a login again once per year when the
    // portal ended the session. A year that fails leaves its columns as they were and
    // the loop goes on; a failed login or a refused client ends it (loginFailure, and
    // clientRefusal). The years done are in batch.years as they end; throws
    // FetchCancelled after a Stop.
    static void readYears(PortalSession &session, const PortalCredentials &credentials, const QList<int> &years,
        Worksheet &worksheet, BatchResult &batch, const BatchYearHooks &hooks = {});

    bool isRunning() const { return m_running; }
    // Ends the run after the current step: the years read so far stay.
    void stop();

signals:
    void yearStarted(int year, int index, int count);
    void yearFinished(int year, const FetchResult &result);

private:
    // One year in the session: a login or a client switch first when needed, once
    // more when the portal ended the session on the way.
    static FetchResult readYear(
        PortalSession &session, const PortalCredentials &credentials, int year, QString &clientRefusal);

    YearFetch &m_fetch;
    bool m_running = false;
    bool m_stopRequested = false;
};
