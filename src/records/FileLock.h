#pragma once

#include "base/Status.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

// Who holds a file of the Tables folder open: a small UTF-8 JSON file beside it,
// FILE.lock = {"user", "host", "pid", "opened"}. Several people may share one folder
// over the network; the lock tells the second one who was first and since when.
struct LockOwner
{
    QString user;
    QString host;
    qint64 pid = 0;
    QDateTime opened;

    // This program, now.
    static LockOwner current();
    bool operator==(const LockOwner &other) const = default;
};

namespace FileLock {

// A lock older than this is taken for one left behind and may be overridden.
inline constexpr qint64 StaleAfterSeconds = 12 * 60 * 60;

QString lockFileFor(const QString &fileName);

QByteArray serialize(const LockOwner &owner);
// Any bytes: a lock that is not an object with a text "user" and "host", an integer
// "pid" and an ISO 8601 "opened" is none (nullopt).
std::optional<LockOwner> parse(const QByteArray &bytes);

// Whether a process of that id runs on this machine.
bool processRunning(qint64 pid);

// What the lock beside a file says.
struct State
{
    enum Kind {
        Free, // no lock file
        Ours, // this process holds it
        HeldByOther // someone else (or a damaged lock file)
    };
    Kind kind = Free;
    // The holder; for a lock file that cannot be read, "άγνωστος χρήστης" since the
    // lock file's time.
    LockOwner owner;
    // Older than StaleAfterSeconds, or its process is gone on this machine.
    bool stale = false;
    // The holder is a process that runs on this machine now.
    bool liveHere = false;
};
State inspect(const QString &fileName, const QDateTime &now = QDateTime::currentDateTimeUtc());

// "Το αρχείο «X» είναι ανοιχτό από τον χρήστη U στον υπολογιστή H από 13/12/2026 21:05."
QString heldMessage(const QString &fileName, const LockOwner &owner);

// Takes the lock: creates the lock file when there is none, or replaces one whose
// holder is this process or that inspect() calls stale when takeOverStale is set,
// or any lock when force is set (the user chose to override it). Fails, naming the
// holder, when someone else holds it.
Status acquire(const QString &fileName, bool takeOverStale, bool force = false);

// Removes the lock file when it is this process's own; another's is left alone.
void release(const QString &fileName);

} // namespace FileLock

// Holds the lock of one file for its lifetime.
class HeldLock
{
public:
    HeldLock() = default;
    ~HeldLock() { release(); }
    HeldLock(const HeldLock &) = delete;
    HeldLock &operator=(const HeldLock &) = delete;

    Status acquire(const QString &fileName, bool takeOverStale, bool force = false);
    void release();
    // The file locked, empty when none.
    const QString &fileName() const { return m_fileName; }

private:
    QString m_fileName;
};
