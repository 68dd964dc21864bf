/*
 * Stores, reads and deletes portal passwords in the system credential store through QtKeychain,
 * under the AFM as the key and one service name. Each call creates a heap job, runs it
 * synchronously in a local event loop with a timeout, and turns the job's result into a Status or
 * a Lookup. A process-wide switch, read when a store is constructed, and none() decide whether a
 * store contacts the system at all. A store not in use answers every call with the same failure
 * and creates no job.
 */
#include "records/PasswordStore.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QTimer>

const QString PasswordStore::DefaultService = QStringLiteral("Kerovan26 portal passwords");

namespace {

bool &systemStoreSwitch()
{
    // A function-local static, set up on first use. Changing it affects only stores constructed
    // afterwards.
    static bool used = true;
    return used;
}

QString notInUseMessage()
{
    return QStringLiteral("Σε αυτή την εκτέλεση δεν χρησιμοποιείται αποθήκη κωδικών.");
}

// What a finished keychain job said.
struct JobOutcome
{
    bool finished = false;
    QKeychain::Error error = QKeychain::NoError;
    QString errorString;
    QString textData;
};

// Runs a keychain job to its end, pumping events; a store that never answers is
// treated as unavailable after the timeout. The job lives on the heap and deletes
// itself once it finishes: a store that answers after the timeout (a prompt
// answered late) still finds its job alive, and the late answer is dropped.
JobOutcome runJob(QKeychain::Job *job, int timeoutMs)
{
    JobOutcome outcome;
    QEventLoop loop;
    // The lambda captures locals by reference. Its connection has the loop as its context, so it
    // is cut when runJob returns, and a late finished signal touches nothing.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&outcome, &loop](QKeychain::Job *done) {
        outcome.finished = true;
        outcome.error = done->error();
        outcome.errorString = done->errorString();
        if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(done))
            outcome.textData = read->textData();
        loop.quit();
    });
    // The timer also has the loop as its context, so it is dropped with the loop.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job->setAutoDelete(true);
    // No fallback storage outside the system credential store is allowed.
    job->setInsecureFallback(false);
    job->start();
    // The job may finish during start(); then the loop is not entered at all.
    if (!outcome.finished)
        loop.exec();
    return outcome;
}

QString unavailableMessage(const QString &detail)
{
    return QStringLiteral("Η αποθήκη κωδικών του συστήματος δεν είναι διαθέσιμη (%1).").arg(detail);
}

} // namespace

PasswordStore::PasswordStore(QString service, int timeoutMs)
    : m_service(std::move(service))
    , m_timeoutMs(timeoutMs)
    , m_inUse(systemStoreSwitch())
{ }

PasswordStore PasswordStore::none()
{
    // Built with the default service and timeout; only m_inUse is changed.
    PasswordStore store;
    store.m_inUse = false;
    return store;
}

void PasswordStore::setSystemStoreUsed(bool used)
{
    systemStoreSwitch() = used;
}

bool PasswordStore::systemStoreUsed()
{
    return systemStoreSwitch();
}

Status PasswordStore::store(const QString &afm, const QString &password) const
{
    if (!m_inUse)
        return Status::failure(notInUseMessage());
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(afm);
    job->setTextData(password);
    const JobOutcome outcome = runJob(job, m_timeoutMs);
    // Not finished means the timeout ended the loop before the job answered.
    if (!outcome.finished)
        return Status::failure(unavailableMessage(QStringLiteral("δεν απάντησε")));
    if (outcome.error != QKeychain::NoError)
        return Status::failure(unavailableMessage(outcome.errorString));
    return Status::success();
}

PasswordStore::Lookup PasswordStore::read(const QString &afm) const
{
    Lookup lookup;
    if (!m_inUse) {
        lookup.error = notInUseMessage();
        return lookup;
    }
    auto *job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(afm);
    const JobOutcome outcome = runJob(job, m_timeoutMs);
    if (!outcome.finished) {
        lookup.error = unavailableMessage(QStringLiteral("δεν απάντησε"));
        return lookup;
    }
    // Three outcomes: an entry found (available, with its password); no entry (available, password
    // absent); any other error (not available, with an error text).
    if (outcome.error == QKeychain::NoError) {
        lookup.available = true;
        lookup.password = outcome.textData;
    } else if (outcome.error == QKeychain::EntryNotFound) {
        lookup.available = true;
    } else {
        lookup.error = unavailableMessage(outcome.errorString);
    }
    return lookup;
}

Status PasswordStore::remove(const QString &afm) const
{
    if (!m_inUse)
        return Status::failure(notInUseMessage());
    auto *job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(afm);
    const JobOutcome outcome = runJob(job, m_timeoutMs);
    if (!outcome.finished)
        return Status::failure(unavailableMessage(QStringLiteral("δεν απάντησε")));
    // A missing entry is success, so removing it twice does not fail.
    if (outcome.error != QKeychain::NoError && outcome.error != QKeychain::EntryNotFound)
        return Status::failure(unavailableMessage(outcome.errorString));
    return Status::success();
}
