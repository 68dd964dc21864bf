#include "records/PasswordStore.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QTimer>

const QString PasswordStore::DefaultService = QStringLiteral("Kerovan26 portal passwords");

namespace {

bool &systemStoreSwitch()
{
    static bool used = true;
    return used;
}

QString notInUseMessage()
{
    return QStringLiteral("Σε αυτή την εκτέλεση δεν χρησιμοποιείται αποθήκη κωδικών.");
}

// Runs a keychain job to its end, pumping events; a store that never answers is
// treated as unavailable after the timeout.
bool runJob(QKeychain::Job &job, int timeoutMs)
{
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.start();
    if (!finished)
        loop.exec();
    return finished;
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
{
}

PasswordStore PasswordStore::none()
{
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
    QKeychain::WritePasswordJob job(m_service);
    job.setKey(afm);
    job.setTextData(password);
    if (!runJob(job, m_timeoutMs))
        return Status::failure(unavailableMessage(QStringLiteral("δεν απάντησε")));
    if (job.error() != QKeychain::NoError)
        return Status::failure(unavailableMessage(job.errorString()));
    return Status::success();
}

PasswordStore::Lookup PasswordStore::read(const QString &afm) const
{
    Lookup lookup;
    if (!m_inUse) {
        lookup.error = notInUseMessage();
        return lookup;
    }
    QKeychain::ReadPasswordJob job(m_service);
    job.setKey(afm);
    if (!runJob(job, m_timeoutMs)) {
        lookup.error = unavailableMessage(QStringLiteral("δεν απάντησε"));
        return lookup;
    }
    if (job.error() == QKeychain::NoError) {
        lookup.available = true;
        lookup.password = job.textData();
    } else if (job.error() == QKeychain::EntryNotFound) {
        lookup.available = true;
    } else {
        lookup.error = unavailableMessage(job.errorString());
    }
    return lookup;
}

Status PasswordStore::remove(const QString &afm) const
{
    if (!m_inUse)
        return Status::failure(notInUseMessage());
    QKeychain::DeletePasswordJob job(m_service);
    job.setKey(afm);
    if (!runJob(job, m_timeoutMs))
        return Status::failure(unavailableMessage(QStringLiteral("δεν απάντησε")));
    if (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound)
        return Status::failure(unavailableMessage(job.errorString()));
    return Status::success();
}
