/*
 * Tests SessionBus, which reports whether a D-Bus session bus is reachable and, where none is,
 * starts a dbus-daemon of its own that ends together with it. The helpers read /proc/<pid>/stat to
 * get each process's name, parent and state and to poll for it to end, so these checks rely on
 * Linux. NoSessionBus hides any bus from the environment for one test and puts the variables back
 * in its destructor. The final test runs the built program in a stripped environment and inspects
 * its child processes while it runs and after it has been killed.
 */
#include "app/SessionBus.h"
#include "support/PrivateSessionBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <optional>
#include <unistd.h>

namespace {

// The fields read from /proc/<pid>/stat; state is the one-letter process state, and stays '?'
// until it has been read.
struct ProcessInfo
{
    pid_t pid = 0;
    pid_t parent = 0;
    QByteArray name;
    char state = '?';
};

// What /proc says of a process; nullopt once it is gone.
std::optional<ProcessInfo> processInfo(pid_t pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // "pid (name) state ppid ...": the name may hold spaces and parentheses.
    const QByteArray stat = file.readAll();
    // The name lies between the first '(' and the last ')', so a name that contains ')' still
    // comes out whole: in "123 (a b) S 1 ..." the name is "a b".
    const qsizetype open = stat.indexOf('(');
    const qsizetype close = stat.lastIndexOf(')');
    if (open < 0 || close < open)
        return std::nullopt;
    // close + 2 skips ") ", so rest[0] is the state, for example "S", and rest[1] is the parent
    // pid, for example "1".
    const QList<QByteArray> rest = stat.mid(close + 2).split(' ');
    if (rest.size() < 2)
        return std::nullopt;
    return ProcessInfo { pid, pid_t(rest.at(1).toInt()), stat.mid(open + 1, close - open - 1), rest.at(0).at(0) };
}

// Ended: gone, or a zombie that nobody has reaped yet.
bool ended(pid_t pid)
{
    const std::optional<ProcessInfo> info = processInfo(pid);
    // 'Z' is a zombie and 'X' a dead process; both count as ended, together with a pid that has no
    // /proc entry.
    return !info || info->state == 'Z' || info->state == 'X';
}

// Polls every 50 ms until the process ends or the limit passes, and then checks one last time, so
// a process that ends right at the limit still counts.
bool endsWithin(pid_t pid, int limitMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!ended(pid) && clock.elapsed() < limitMs)
        QTest::qWait(50);
    return ended(pid);
}

QList<ProcessInfo> childrenOf(pid_t parent)
{
    QList<ProcessInfo> children;
    // Only numeric /proc entries are pids, so "self" and the like are skipped; ended processes are
    // left out.
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const pid_t pid = static_cast<pid_t>(entry.toInt(&number));
        if (!number)
            continue;
        const std::optional<ProcessInfo> info = processInfo(pid);
        if (info && info->parent == parent && !ended(pid))
            children.append(*info);
    }
    return children;
}

bool busAnswers(const QByteArray &address)
{
    // The connection name uses the first 16 hex digits of the address, so probes of different
    // addresses do not share a named connection.
    const QString name = QStringLiteral("probe-") + QString::fromLatin1(address.toHex().left(16));
    bool answers = false;
    {
        QDBusConnection bus = QDBusConnection::connectToBus(QString::fromLatin1(address), name);
        // Every running bus daemon owns org.freedesktop.DBus, so a positive answer proves that a
        // daemon is listening at the address.
        answers = bus.isConnected() && bus.interface()
            && bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus")).value();
    }
    QDBusConnection::disconnectFromBus(name);
    return answers;
}

// No session bus for this process: no address, and a runtime folder without a bus.
class NoSessionBus
{
public:
    // Saves both variables, unsets the address and points the runtime folder at an empty temporary
    // folder, so that neither way of finding a bus succeeds; the destructor writes the saved
    // values back.
    NoSessionBus()
        : m_address(qgetenv("DBUS_SESSION_BUS_ADDRESS"))
        , m_runtime(qgetenv("XDG_RUNTIME_DIR"))
    {
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_emptyRuntime.path()));
    }
    ~NoSessionBus()
    {
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_address);
        qputenv("XDG_RUNTIME_DIR", m_runtime);
    }
    QString runtimeFolder() const { return m_emptyRuntime.path(); }

private:
    QByteArray m_address;
    QByteArray m_runtime;
    QTemporaryDir m_emptyRuntime;
};

} // namespace

// Where no session bus runs, the program starts its own and ends it when it exits,
// instead of leaving a dbus-launch and a dbus-daemon behind; a bus that runs already
// is never touched.
class TestSessionBus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            QSKIP("dbus-daemon is not installed");
    }

    void knowsWhetherABusRuns_data()
    {
        QTest::addColumn<bool>("address");
        QTest::addColumn<bool>("runtimeSocket");
        QTest::addColumn<bool>("running");
        QTest::newRow("neither") << false << false << false;
        QTest::newRow("address") << true << false << true;
        // The address row uses an address that does not exist, and the runtime row uses a plain
        // file named bus: both count as a running bus, so the check looks at whether these are
        // present, not whether they answer.
        QTest::newRow("runtime folder's bus") << false << true << true;
    }

    void knowsWhetherABusRuns()
    {
        QFETCH(bool, address);
        QFETCH(bool, runtimeSocket);
        QFETCH(bool, running);
        NoSessionBus none;
        if (address)
            qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kerovan-test-bus");
        if (runtimeSocket) {
            QFile bus(none.runtimeFolder() + QStringLiteral("/bus"));
            QVERIFY(bus.open(QIODevice::WriteOnly));
        }
        QCOMPARE(SessionBus::running(), running);
    }

    void startsAndEndsItsOwnBus()
    {
        NoSessionBus none;
        pid_t pid = 0;
        QByteArray address;
        {
            // The scope ends with the SessionBus destructor, which must stop the daemon and clear
            // the address variable, as the checks after the block require.
            SessionBus bus;
            pid = static_cast<pid_t>(bus.pid());
            address = bus.address();
            QVERIFY(pid > 0);
            QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), address);
            const std::optional<ProcessInfo> info = processInfo(pid);
            QVERIFY(info);
            QCOMPARE(info->name, QByteArray("dbus-daemon"));
            // The daemon's parent is this test process, so it was started directly and not through
            // dbus-launch.
            QCOMPARE(info->parent, ::getpid());
            QVERIFY(busAnswers(address));
        }
        QVERIFY(ended(pid));
        QVERIFY(!busAnswers(address));
        QVERIFY(qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"));
    }

    void leavesARunningBusAlone()
    {
        // With a bus already running, SessionBus reports pid 0 and must leave both the address and
        // the bus as they were.
        PrivateSessionBus running;
        QString error;
        QVERIFY2(running.start(&error), qPrintable(error));
        const QByteArray address = running.address().toLatin1();
        {
            SessionBus bus;
            QCOMPARE(bus.pid(), qint64(0));
            QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), address);
        }
        QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), address);
        QVERIFY(busAnswers(address));
    }

    // The program itself, started with no bus: one dbus-daemon of its own while it
    // runs, no dbus-launch, and nothing left once the program is gone, even when it
    // is killed rather than closed.
    void programLeavesNoBusBehind()
    {
        QTemporaryDir home;
        // Tables/ is made in advance; the program later writes its marker into this folder.
        QVERIFY(QDir(home.path()).mkpath(QStringLiteral("work/Tables")));
        QTemporaryDir runtime;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        // With no display variables, the offscreen platform and an empty runtime folder, the
        // program has no bus to find and needs no screen.
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(home.filePath(QStringLiteral("work")));
        // No update service: the start-up check fails at once, on this machine.
        program.start(QStringLiteral(KEROVAN_PROGRAM_PATH),
            { QStringLiteral("--work-dir"), home.filePath(QStringLiteral("work")), QStringLiteral("--update-base"),
                QStringLiteral("http://127.0.0.1:9") });
        QVERIFY(program.waitForStarted(5000));
        // Kills the program on any return from the test, failed checks included, so no process
        // outlives the test.
        const auto stop = qScopeGuard([&] {
            program.kill();
            program.waitForFinished(5000);
        });
        const pid_t programPid = pid_t(program.processId());

        // The main window is ready once the start-up conversion leaves its marker.
        const QString marker = home.filePath(QStringLiteral("work/Tables/Conver2026Done.txt"));
        QElapsedTimer clock;
        clock.start();
        // Waits until the marker appears, the program exits or 60 seconds pass, whichever comes
        // first.
        while (!QFile::exists(marker) && program.state() == QProcess::Running && clock.elapsed() < 60000)
            QTest::qWait(100);
        QVERIFY2(QFile::exists(marker), program.readAllStandardError().constData());

        QList<pid_t> buses;
        // Only direct children are examined; a dbus-launch child fails at once, and the test
        // counts the dbus-daemon children.
        for (const ProcessInfo &child : childrenOf(programPid)) {
            QVERIFY2(child.name != "dbus-launch", "the program let libdbus launch a bus");
            if (child.name == "dbus-daemon")
                buses.append(child.pid);
        }
        QCOMPARE(buses.size(), 1);

        ::kill(programPid, SIGTERM);
        // Once the program has ended after SIGTERM, its daemon gets up to 10 seconds to end as
        // well.
        QVERIFY(program.waitForFinished(10000));
        QVERIFY2(endsWithin(buses.first(), 10000), "the program's bus outlived it");
    }
};

// QTEST_GUILESS_MAIN uses a QCoreApplication, as no widgets are created here.
QTEST_GUILESS_MAIN(TestSessionBus)
#include "TestSessionBus.moc"
