/*
 * Starts a private session bus, then a keyring daemon whose environment points at that bus and at
 * a temporary home, and polls the bus until the Secret Service name is registered. The object
 * holds the bus, the temporary home and the keyring process. Its destructor stops the keyring
 * before its members are destroyed.
 */
#include "support/SecretServiceSession.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QThread>

SecretServiceSession::~SecretServiceSession()
{
    // The keyring goes before its bus.
    m_keyring.kill();
    m_keyring.waitForFinished(3000);
}

bool SecretServiceSession::start(QString *error)
{
    if (!m_bus.start(error))
        return false;
    const QString address = m_bus.address();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    // HOME, XDG_DATA_HOME and XDG_RUNTIME_DIR all lie in the temporary folder, so the keyring the
    // daemon creates is a new one that lives only as long as this object.
    environment.insert(QStringLiteral("HOME"), m_home.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.path());
    m_keyring.setProcessEnvironment(environment);
    m_keyring.start(QStringLiteral("gnome-keyring-daemon"),
        { QStringLiteral("--foreground"), QStringLiteral("--unlock"), QStringLiteral("--components=secrets") });
    if (!m_keyring.waitForStarted(5000)) {
        *error = QStringLiteral("gnome-keyring-daemon did not start");
        return false;
    }
    // The keyring's password comes on standard input; an empty one unlocks the new keyring.
    m_keyring.write("\n");
    m_keyring.waitForBytesWritten(5000);
    m_keyring.closeWriteChannel();

    // The probe uses a separately named connection so that it can be closed by name afterwards and
    // leaves no connection open on the bus.
    QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("secret-service-probe"));
    QElapsedTimer clock;
    clock.start();
    bool registered = false;
    // Polls every 50 ms for at most 10 seconds; a connection that is not yet connected counts as
    // not registered.
    while (!registered && clock.elapsed() < 10000) {
        registered
            = bus.isConnected() && bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets"));
        if (!registered)
            QThread::msleep(50);
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("secret-service-probe"));
    // On timeout the daemon's standard error is added to the reason.
    if (!registered) {
        *error = QStringLiteral("the Secret Service did not appear on the bus: ")
            + QString::fromLocal8Bit(m_keyring.readAllStandardError());
        return false;
    }
    return true;
}

void SecretServiceSession::pointAtNoBus()
{
    // Only this process's environment changes; the address names a socket path where no bus
    // listens.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kerovan-no-bus");
}
