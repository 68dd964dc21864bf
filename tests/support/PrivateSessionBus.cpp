/*
 * Starts dbus-daemon in the foreground, reads the bus address it prints on standard output and
 * points DBUS_SESSION_BUS_ADDRESS at it; the destructor kills the daemon and restores the address
 * saved at construction.
 */
#include "support/PrivateSessionBus.h"

#include <QElapsedTimer>

PrivateSessionBus::PrivateSessionBus()
    : m_previousAddress(qgetenv("DBUS_SESSION_BUS_ADDRESS"))
{ }

PrivateSessionBus::~PrivateSessionBus()
{
    m_daemon.kill();
    m_daemon.waitForFinished(3000);
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_previousAddress);
}

bool PrivateSessionBus::start(QString *error)
{
    m_daemon.start(QStringLiteral("dbus-daemon"),
        { QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1") });
    if (!m_daemon.waitForStarted(5000)) {
        *error = QStringLiteral("dbus-daemon did not start");
        return false;
    }
    QByteArray address;
    QElapsedTimer clock;
    clock.start();
    // --print-address=1 writes the address to file descriptor 1 followed by a newline; output is
    // gathered until that newline appears or 5 seconds pass.
    while (!address.contains('\n') && clock.elapsed() < 5000) {
        m_daemon.waitForReadyRead(200);
        address += m_daemon.readAllStandardOutput();
    }
    m_address = address.trimmed();
    if (m_address.isEmpty()) {
        *error = QStringLiteral("dbus-daemon gave no address");
        return false;
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_address);
    return true;
}
