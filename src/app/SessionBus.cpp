/*
 * Starts a private dbus-daemon when no session bus is reachable, reads the address it prints
 * through a pipe, and puts that address in DBUS_SESSION_BUS_ADDRESS so later users of the bus find
 * it. The constructor forks the daemon and waits for its address. stop, which the destructor also
 * calls, terminates and reaps the process, then removes the variable only while it still holds
 * that address. m_pid and m_address describe the started bus, and an m_pid of 0 means none was
 * started. On other systems running always answers true and nothing is started or stopped.
 */
#include "app/SessionBus.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <QtGlobal>

// Only Linux desktops start a session bus on demand; elsewhere there is nothing to end.
#ifdef Q_OS_LINUX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

// The bus prints its address on this descriptor.
constexpr int AddressFd = 3;
// StartLimitMs bounds the wait for the address; StopLimitMs bounds each of the two waits in stop,
// after SIGTERM and after SIGKILL.
constexpr int StartLimitMs = 5000;
constexpr int StopLimitMs = 3000;

void pause(int milliseconds)
{
    // tv_nsec must stay below one second, so this helper only suits waits shorter than 1000 ms; it
    // is called with 10.
    const timespec step { 0, long(milliseconds) * 1000 * 1000 };
    nanosleep(&step, nullptr);
}

// Reads one line (the bus address) from the descriptor within the limit.
QByteArray readLine(int fd, int limitMs)
{
    QByteArray line;
    int waited = 0;
    while (!line.contains('\n') && waited < limitMs) {
        pollfd ready { fd, POLLIN, 0 };
        // Each round is counted as 100 ms whether poll timed out, was interrupted or returned
        // early, so a limit of 5000 allows at most 50 rounds.
        const int polled = ::poll(&ready, 1, 100);
        waited += 100;
        if (polled < 0 && errno != EINTR)
            break;
        if (polled <= 0)
            continue;
        char buffer[512];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // End of file (the daemon closed its end or died) or a read error ends the wait; text
        // without a newline then gives an empty result.
        if (got <= 0)
            break;
        line.append(buffer, got);
    }
    // Only the text before the first newline is kept; an empty result is what the constructor
    // treats as a failed start.
    return line.contains('\n') ? line.left(line.indexOf('\n')).trimmed() : QByteArray();
}

// Waits for the process to end; true once it has been reaped.
bool reaped(pid_t pid, int limitMs)
{
    for (int waited = 0; waited <= limitMs; waited += 10) {
        // ECHILD also counts as reaped: no child with that pid is left to wait for.
        const pid_t done = ::waitpid(pid, nullptr, WNOHANG);
        if (done == pid || (done < 0 && errno == ECHILD))
            return true;
        pause(10);
    }
    return false;
}

} // namespace

bool SessionBus::running()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

SessionBus::SessionBus()
{
    if (running())
        return;
    const QByteArray daemon = QFile::encodeName(QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")));
    if (daemon.isEmpty())
        return;
    int pipeFds[2];
    // O_CLOEXEC keeps both ends out of any program this process execs; the child turns the flag
    // off on its own copy before execv.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return;
    const QByteArray printAddress = "--print-address=" + QByteArray::number(AddressFd);
    // The pid is taken before fork so the child can tell that the parent died before prctl took
    // effect; getppid then differs and the child exits rather than run orphaned.
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return;
    }
    if (child == 0) {
        // Only async-signal-safe calls from here to exec.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(127);
        // The bus's own notices stay off the program's standard error.
        const int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) {
            ::dup2(null, STDIN_FILENO);
            ::dup2(null, STDERR_FILENO);
        }
        // The descriptor handed on must survive exec (dup2 clears close-on-exec).
        if (pipeFds[1] == AddressFd ? ::fcntl(AddressFd, F_SETFD, 0) != 0 : ::dup2(pipeFds[1], AddressFd) < 0)
            ::_exit(127);
        // --nofork keeps the daemon in this child process, so m_pid names the bus itself and the
        // signals and waitpid in stop reach it.
        const char *argv[] = { daemon.constData(), "--session", "--nofork", printAddress.constData(), nullptr };
        ::execv(daemon.constData(), const_cast<char *const *>(argv));
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    // m_pid is set before the read so a start that prints no address can be ended through stop.
    m_pid = child;
    m_address = readLine(pipeFds[0], StartLimitMs);
    ::close(pipeFds[0]);
    if (m_address.isEmpty()) {
        stop();
        return;
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_address);
}

SessionBus::~SessionBus()
{
    stop();
}

void SessionBus::stop()
{
    if (m_pid <= 0)
        return;
    ::kill(static_cast<pid_t>(m_pid), SIGTERM);
    // SIGTERM comes first; SIGKILL follows only when the process is not reaped within StopLimitMs,
    // and the second wait reaps it after that.
    if (!reaped(static_cast<pid_t>(m_pid), StopLimitMs)) {
        ::kill(static_cast<pid_t>(m_pid), SIGKILL);
        reaped(static_cast<pid_t>(m_pid), StopLimitMs);
    }
    m_pid = 0;
    // A value that something else put in the variable since the start is left in place.
    if (qgetenv("DBUS_SESSION_BUS_ADDRESS") == m_address)
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    m_address.clear();
}

#else

bool SessionBus::running()
{
    // Reporting a bus as running makes every caller that checks first skip starting one.
    return true;
}

SessionBus::SessionBus() = default;

SessionBus::~SessionBus() = default;

void SessionBus::stop()
{ }

#endif
