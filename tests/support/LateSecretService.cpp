#include "support/LateSecretService.h"

#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QTimer>

LateSecretService::LateSecretService(int delayMs)
    : m_delayMs(delayMs)
    , m_connectionName(QStringLiteral("late-secret-service"))
    , m_previousAddress(qgetenv("DBUS_SESSION_BUS_ADDRESS"))
{
}

LateSecretService::~LateSecretService()
{
    QDBusConnection::disconnectFromBus(m_connectionName);
    m_bus.kill();
    m_bus.waitForFinished(3000);
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_previousAddress);
}

bool LateSecretService::start(QString *error)
{
    m_bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    if (!m_bus.waitForStarted(5000)) {
        *error = QStringLiteral("dbus-daemon did not start");
        return false;
    }
    QByteArray address;
    QElapsedTimer clock;
    clock.start();
    while (!address.contains('\n') && clock.elapsed() < 5000) {
        m_bus.waitForReadyRead(200);
        address += m_bus.readAllStandardOutput();
    }
    address = address.trimmed();
    if (address.isEmpty()) {
        *error = QStringLiteral("dbus-daemon gave no address");
        return false;
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);

    QDBusConnection bus = QDBusConnection::connectToBus(QString::fromLatin1(address), m_connectionName);
    if (!bus.isConnected()) {
        *error = QStringLiteral("cannot connect to the private bus");
        return false;
    }
    if (!bus.registerVirtualObject(QStringLiteral("/org/freedesktop/secrets"), this, QDBusConnection::SubPath)) {
        *error = QStringLiteral("cannot register the service object");
        return false;
    }
    if (!bus.registerService(QStringLiteral("org.freedesktop.secrets"))) {
        *error = QStringLiteral("cannot claim org.freedesktop.secrets");
        return false;
    }
    return true;
}

QString LateSecretService::introspect(const QString &) const
{
    return {};
}

bool LateSecretService::handleMessage(const QDBusMessage &message, const QDBusConnection &connection)
{
    ++m_received;
    message.setDelayedReply(true);
    // The bus may call in from its own thread; the answer is timed on this object's.
    QMetaObject::invokeMethod(
        this,
        [this, message, connection] {
            QTimer::singleShot(m_delayMs, this, [this, message, connection] {
                connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.Secret.Error.IsLocked"),
                                                         QStringLiteral("The user dismissed the prompt.")));
                ++m_answered;
            });
        },
        Qt::QueuedConnection);
    return true;
}
