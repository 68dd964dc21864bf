#pragma once

#include <QByteArray>

// The D-Bus session bus of a run on a desktop that has none (a bare X server, a
// remote session). Left alone, the first use of the bus (the credential store, the
// accessibility bridge) has libdbus start one through dbus-launch, and that bus and
// its launcher outlive the program. Instead the program starts a bus of its own
// before anything asks for one, points its environment at it, and ends it when it
// exits; the bus also ends when the program dies, since it is told to with the
// program's end (Linux's parent-death signal). A bus that was already running is
// never touched.
class SessionBus
{
public:
    // Starts a bus when none runs; does nothing otherwise, or when dbus-daemon is
    // missing (the run then goes on without one, as before).
    SessionBus();
    // Ends the bus this object started, and only that one.
    ~SessionBus();

    SessionBus(const SessionBus &) = delete;
    SessionBus &operator=(const SessionBus &) = delete;

    // Whether a session bus is reachable for this process without starting one: an
    // address in DBUS_SESSION_BUS_ADDRESS, or the bus socket in XDG_RUNTIME_DIR.
    static bool running();

    // The process id of the bus this object started; 0 when it started none.
    qint64 pid() const { return m_pid; }
    QByteArray address() const { return m_address; }

    // Ends the bus now (waits for it); nothing when none was started.
    void stop();

private:
    qint64 m_pid = 0;
    QByteArray m_address;
};
