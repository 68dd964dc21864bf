#include "records/FileLock.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSysInfo>

#include <limits>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#endif

namespace {

// A lock file is a few dozen bytes; anything much larger is not one.
constexpr qint64 MaxLockBytes = 64 * 1024;

QString userName()
{
    // The user name comes from USER, then USERNAME, then LOGNAME, with a fixed label when none is
    // set.
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        name = qEnvironmentVariable("USERNAME");
    if (name.isEmpty())
        name = qEnvironmentVariable("LOGNAME");
    return name.isEmpty() ? QStringLiteral("άγνωστος χρήστης") : name;
}

QString localHost()
{
    return QSysInfo::machineHostName();
}

Status writeNew(const QString &lockFile, const LockOwner &owner)
{
    QFile file(lockFile);
    // NewOnly makes the open fail when the file already exists, which is the exclusive create that
    // settles a race between programs.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return Status::failure(file.errorString());
    const QByteArray bytes = FileLock::serialize(owner);
    // A partly written lock is removed, since inspect would otherwise read it as held by an
    // unknown user.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.close();
        file.remove();
        return Status::failure(reason);
    }
    return Status::success();
}

} // namespace

LockOwner LockOwner::current()
{
    LockOwner owner;
    owner.user = userName();
    owner.host = localHost();
    owner.pid = QCoreApplication::applicationPid();
    // Whole seconds, as the file keeps them.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Dropping the milliseconds (10:00:05.740 becomes 10:00:05) matches the whole-second ISO text
    // that serialize writes and parse reads back.
    owner.opened = now.addMSecs(-now.time().msec());
    return owner;
}

namespace FileLock {

QString lockFileFor(const QString &fileName)
{
    return fileName + QStringLiteral(".lock");
}

QByteArray serialize(const LockOwner &owner)
{
    QJsonObject object;
    object.insert(QStringLiteral("user"), owner.user);
    object.insert(QStringLiteral("host"), owner.host);
    object.insert(QStringLiteral("pid"), owner.pid);
    object.insert(QStringLiteral("opened"), owner.opened.toUTC().toString(Qt::ISODate));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<LockOwner> parse(const QByteArray &bytes)
{
    // The size is checked before parsing; inspect reads MaxLockBytes + 1 bytes, so an oversized
    // file is caught here.
    if (bytes.size() > MaxLockBytes)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue user = object.value(QStringLiteral("user"));
    const QJsonValue host = object.value(QStringLiteral("host"));
    const QJsonValue pid = object.value(QStringLiteral("pid"));
    const QJsonValue opened = object.value(QStringLiteral("opened"));
    if (!user.isString() || !host.isString() || !pid.isDouble() || !opened.isString())
        return std::nullopt;
    // A process id is a positive whole number that a double holds exactly.
    const double number = pid.toDouble();
    // This accepts 1..2^53-1 only. The negated form also rejects NaN, and the qint64 round trip
    // rejects fractions such as 12.5.
    if (!(number >= 1 && number <= 9007199254740991.0) || number != double(qint64(number)))
        return std::nullopt;
    LockOwner owner;
    // User and host are cut to 256 characters.
    owner.user = user.toString().left(256);
    owner.host = host.toString().left(256);
    owner.pid = qint64(number);
    owner.opened = QDateTime::fromString(opened.toString(), Qt::ISODate);
    if (!owner.opened.isValid())
        return std::nullopt;
    owner.opened = owner.opened.toUTC();
    return owner;
}

bool processRunning(qint64 pid)
{
    if (pid <= 0)
        return false;
#ifdef Q_OS_WIN
    // OpenProcess fails with access denied for a process that exists but may not be queried, so
    // that case counts as running.
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!process)
        return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    CloseHandle(process);
    return running;
#else
    // A pid too large for pid_t would change when cast, so it counts as not running.
    if (pid > std::numeric_limits<pid_t>::max())
        return false;
    // Signal 0 only asks whether the process exists; EPERM means it does, as another user's.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
#endif
}

State inspect(const QString &fileName, const QDateTime &now)
{
    State state;
    QFile file(lockFileFor(fileName));
    // With no lock file, the default-constructed State is returned.
    if (!file.exists())
        return state;
    state.kind = State::HeldByOther;
    std::optional<LockOwner> owner;
    if (file.open(QIODevice::ReadOnly))
        owner = parse(file.read(MaxLockBytes + 1));
    if (!owner) {
        // Damaged, or still being written: held by someone unknown since the file's time.
        state.owner.user = QStringLiteral("άγνωστος χρήστης");
        // An unreadable lock is aged from the file's modification time, and an invalid time counts
        // as stale.
        state.owner.opened = QFileInfo(file).lastModified().toUTC();
        state.stale = !state.owner.opened.isValid() || state.owner.opened.secsTo(now) > StaleAfterSeconds;
        return state;
    }
    state.owner = *owner;
    const bool thisHost = owner->host == localHost();
    // The same host and the same pid mean this very process holds the lock.
    if (thisHost && owner->pid == QCoreApplication::applicationPid()) {
        state.kind = State::Ours;
        state.liveHere = true;
        return state;
    }
    // Process ids are checked only on the same host, so a lock from another machine grows stale
    // only by age; a local lock whose process has exited is stale at once, even one opened a
    // minute ago.
    state.liveHere = thisHost && processRunning(owner->pid);
    const bool gone = thisHost && !state.liveHere;
    state.stale = gone || owner->opened.secsTo(now) > StaleAfterSeconds;
    return state;
}

QString heldMessage(const QString &fileName, const LockOwner &owner)
{
    // The opening time is shown in local time as "dd/MM/yyyy HH:mm".
    const QString since = owner.opened.isValid()
        ? owner.opened.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"))
        : QStringLiteral("άγνωστη ώρα");
    const QString host = owner.host.isEmpty() ? QString() : QStringLiteral(" στον υπολογιστή «%1»").arg(owner.host);
    return QStringLiteral("Το αρχείο «%1» είναι ανοιχτό από τον χρήστη «%2»%3 από %4.")
        .arg(QFileInfo(fileName).fileName(), owner.user, host, since);
}

Status acquire(const QString &fileName, bool takeOverStale, bool force)
{
    const QString lockFile = lockFileFor(fileName);
    const State state = inspect(fileName);
    if (state.kind != State::Free) {
        const bool mayReplace = state.kind == State::Ours || force || (takeOverStale && state.stale);
        if (!mayReplace)
            return Status::failure(heldMessage(fileName, state.owner));
        // The old lock must go before writeNew, whose NewOnly open would otherwise fail.
        QFile::remove(lockFile);
    }
    // Created only when absent: of two programs that come here at once, one wins.
    if (Status written = writeNew(lockFile, LockOwner::current()); !written) {
        // After a failed create the lock is inspected again, so a program that won the race is
        // named instead of a bare file error being shown.
        const State now = inspect(fileName);
        if (now.kind == State::HeldByOther)
            return Status::failure(heldMessage(fileName, now.owner));
        return Status::failure(QStringLiteral("Δεν ήταν δυνατή η δημιουργία του αρχείου κλειδώματος «%1»: %2")
                                   .arg(lockFile, written.message()));
    }
    return Status::success();
}

void release(const QString &fileName)
{
    // Because inspect compares host and pid, a lock another program has taken over is not deleted.
    if (inspect(fileName).kind == State::Ours)
        QFile::remove(lockFileFor(fileName));
}

} // namespace FileLock

Status HeldLock::acquire(const QString &fileName, bool takeOverStale, bool force)
{
    // Locking a different file releases the previous one first; locking the same file again goes
    // through FileLock::acquire, which finds it Ours and rewrites it.
    if (!m_fileName.isEmpty() && m_fileName != fileName)
        release();
    Status status = FileLock::acquire(fileName, takeOverStale, force);
    // On failure m_fileName keeps its old value: empty after a switch, or still the same file when
    // that file was already held.
    if (status)
        m_fileName = fileName;
    return status;
}

void HeldLock::release()
{
    // Releasing an empty HeldLock does nothing, so a repeated release is harmless.
    if (m_fileName.isEmpty())
        return;
    FileLock::release(m_fileName);
    m_fileName.clear();
}
