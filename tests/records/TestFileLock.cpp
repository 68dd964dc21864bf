/*
 * Checks FileLock, which guards a grid file with a companion lock file holding the holder's user,
 * host, process id and opening time as UTF-8 JSON. parse rejects malformed contents, and inspect
 * classifies a lock as Free, Ours or HeldByOther, with stale and liveHere flags. acquire refuses a
 * lock, takes it over with its second argument, or forces it with its third. A sleeping child
 * process, live or killed, supplies the process id of a holder on this machine.
 */
#include "records/FileLock.h"
#include "support/ScopedWorkingDirectory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTest>

namespace {

// A path relative to the ScopedWorkingDirectory each test makes; its folder is created by
// writeLock or by the test itself.
const QString File = QStringLiteral("Tables/090000045_2026.grd");

// A process of this machine that runs until it is killed: the holder of a lock.
class OtherProcess
{
public:
    OtherProcess()
    {
        // Needs a sleep program on the PATH; 600 seconds outlasts any test here.
        m_process.start(QStringLiteral("sleep"), { QStringLiteral("600") });
        m_process.waitForStarted();
    }
    ~OtherProcess() { stop(); }
    // processId() is 0 once the process has finished, so after stop() the remembered id is
    // returned instead.
    qint64 pid() const { return m_pid ? m_pid : m_process.processId(); }
    // Killed: its id now names no process (the id is remembered).
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        // Read before the kill, while the process still has an id.
        m_pid = m_process.processId();
        m_process.kill();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
    qint64 m_pid = 0;
};

// Writes a lock the way another program would, without going through acquire.
void writeLock(const QString &file, const LockOwner &owner)
{
    QDir().mkpath(QFileInfo(file).path());
    QFile lock(FileLock::lockFileFor(file));
    QVERIFY(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
    lock.write(FileLock::serialize(owner));
}

LockOwner someone(qint64 pid, const QString &host = QSysInfo::machineHostName(),
    const QDateTime &opened = QDateTime::currentDateTimeUtc())
{
    LockOwner owner;
    owner.user = QStringLiteral("maria");
    owner.host = host;
    owner.pid = pid;
    // Milliseconds are dropped so that opened holds whole seconds, the precision the round-trip
    // comparison in lockFileIsUtf8JsonOfTheHolder relies on.
    owner.opened = opened.addMSecs(-opened.time().msec());
    return owner;
}

} // namespace

// Each test except the parsing ones runs in a fresh ScopedWorkingDirectory, so lock files never
// outlive a test.
class TestFileLock : public QObject
{
    Q_OBJECT

private slots:
    void lockFileIsUtf8JsonOfTheHolder()
    {
        const LockOwner owner = someone(4242, QStringLiteral("γραφείο-2"));
        const QByteArray bytes = FileLock::serialize(owner);
        QVERIFY(bytes.contains("\"user\":\"maria\""));
        QVERIFY(bytes.contains(QStringLiteral("γραφείο-2").toUtf8()));
        QVERIFY(bytes.contains("\"pid\":4242"));
        QVERIFY(bytes.contains("\"opened\":\""));
        QCOMPARE(FileLock::parse(bytes), std::optional<LockOwner>(owner));
    }

    // Each row breaks one rule. The contents are not a JSON object, the user is missing, pid is
    // not a positive whole number in range, or opened is not a time.
    void damagedLocksAreNone_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not json") << QByteArray("maria was here");
        QTest::newRow("array") << QByteArray("[1,2,3]");
        QTest::newRow("no user") << QByteArray(R"({"host":"h","pid":1,"opened":"2026-12-13T09:00:00Z"})");
        QTest::newRow("pid text") << QByteArray(
            R"({"user":"u","host":"h","pid":"12","opened":"2026-12-13T09:00:00Z"})");
        QTest::newRow("pid zero") << QByteArray(R"({"user":"u","host":"h","pid":0,"opened":"2026-12-13T09:00:00Z"})");
        QTest::newRow("pid fraction") << QByteArray(
            R"({"user":"u","host":"h","pid":1.5,"opened":"2026-12-13T09:00:00Z"})");
        QTest::newRow("pid huge") << QByteArray(
            R"({"user":"u","host":"h","pid":1e300,"opened":"2026-12-13T09:00:00Z"})");
        QTest::newRow("bad time") << QByteArray(R"({"user":"u","host":"h","pid":7,"opened":"yesterday"})");
    }
    void damagedLocksAreNone()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(!FileLock::parse(bytes).has_value());
    }

    void acquireAndReleaseOwnLock()
    {
        ScopedWorkingDirectory dir;
        QDir().mkpath(QStringLiteral("Tables"));
        QVERIFY(FileLock::inspect(File).kind == FileLock::State::Free);
        {
            // HeldLock releases its lock on leaving this block, which is why the lock file is gone
            // at the end.
            HeldLock lock;
            QVERIFY(lock.acquire(File, false).ok());
            const FileLock::State state = FileLock::inspect(File);
            QCOMPARE(state.kind, FileLock::State::Ours);
            QCOMPARE(state.owner.pid, QCoreApplication::applicationPid());
            QCOMPARE(state.owner.host, QSysInfo::machineHostName());
            QVERIFY(qAbs(state.owner.opened.secsTo(QDateTime::currentDateTimeUtc())) < 60);
            // Taking one's own lock again is no conflict.
            QVERIFY(FileLock::acquire(File, false).ok());
        }
        QVERIFY(!QFileInfo::exists(FileLock::lockFileFor(File)));
    }

    void liveHolderOfThisMachineIsNamedAndKept()
    {
        ScopedWorkingDirectory dir;
        OtherProcess other;
        writeLock(File, someone(other.pid()));
        const FileLock::State state = FileLock::inspect(File);
        QCOMPARE(state.kind, FileLock::State::HeldByOther);
        // The holder is on this machine and its process runs, so the lock is not stale. Even
        // acquire with takeover allowed is refused, with a message naming the user and the file.
        QVERIFY(state.liveHere);
        QVERIFY(!state.stale);
        const Status refused = FileLock::acquire(File, true);
        QVERIFY(!refused);
        QVERIFY2(refused.message().contains(QStringLiteral("«maria»")), qPrintable(refused.message()));
        QVERIFY(refused.message().contains(QStringLiteral("090000045_2026.grd")));
        // Releasing another's lock leaves it.
        FileLock::release(File);
        QVERIFY(QFileInfo::exists(FileLock::lockFileFor(File)));
        QCOMPARE(FileLock::parse(ScopedWorkingDirectory::readFile(FileLock::lockFileFor(File)))->pid, other.pid());
    }

    void lockOfAProcessThatIsGoneIsStaleAndTakenOver()
    {
        ScopedWorkingDirectory dir;
        OtherProcess other;
        other.stop();
        QVERIFY(!FileLock::processRunning(other.pid()));
        writeLock(File, someone(other.pid()));
        const FileLock::State state = FileLock::inspect(File);
        QCOMPARE(state.kind, FileLock::State::HeldByOther);
        QVERIFY(state.stale);
        QVERIFY(!state.liveHere);
        // The holder's process is gone, so the lock is stale. Only acquire with true as its second
        // argument takes it over.
        QVERIFY(!FileLock::acquire(File, false));
        QVERIFY(FileLock::acquire(File, true).ok());
        QCOMPARE(FileLock::inspect(File).kind, FileLock::State::Ours);
    }

    void staleness_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("hoursAgo");
        QTest::addColumn<bool>("stale");
        // A process on another machine can't be checked from here, so age alone decides: 11 hours
        // is kept and 13 hours is taken over. The last row shows that 13 hours is stale even for a
        // process running here.
        QTest::newRow("other machine, an hour") << QStringLiteral("άλλος-υπολογιστής") << 1 << false;
        QTest::newRow("other machine, 11 hours") << QStringLiteral("άλλος-υπολογιστής") << 11 << false;
        QTest::newRow("other machine, 13 hours") << QStringLiteral("άλλος-υπολογιστής") << 13 << true;
        QTest::newRow("this machine, live, 13 hours") << QSysInfo::machineHostName() << 13 << true;
    }
    void staleness()
    {
        QFETCH(QString, host);
        QFETCH(int, hoursAgo);
        QFETCH(bool, stale);
        ScopedWorkingDirectory dir;
        OtherProcess other;
        writeLock(File, someone(other.pid(), host, QDateTime::currentDateTimeUtc().addSecs(-hoursAgo * 3600)));
        QCOMPARE(FileLock::inspect(File).stale, stale);
        // acquire with takeover allowed succeeds exactly in the rows where the lock is stale.
        QCOMPARE(FileLock::acquire(File, true).ok(), stale);
    }

    void damagedLockIsHeldBySomeoneUnknown()
    {
        ScopedWorkingDirectory dir;
        QDir().mkpath(QStringLiteral("Tables"));
        // The length is given explicitly so the zero byte is kept; the contents don't parse.
        QVERIFY(ScopedWorkingDirectory::writeFile(FileLock::lockFileFor(File), QByteArray("\x00\xff{garbage", 10)));
        const FileLock::State state = FileLock::inspect(File);
        QCOMPARE(state.kind, FileLock::State::HeldByOther);
        // An unparsable lock counts as held by an unknown user and is not stale. Only forcing it
        // through the third argument takes it.
        QCOMPARE(state.owner.user, QStringLiteral("άγνωστος χρήστης"));
        QVERIFY(!state.stale);
        QVERIFY(!FileLock::acquire(File, true));
        QVERIFY(FileLock::acquire(File, false, true).ok());
    }
};

QTEST_GUILESS_MAIN(TestFileLock)
#include "TestFileLock.moc"
