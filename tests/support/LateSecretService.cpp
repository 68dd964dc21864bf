/*
 * Runs a private session bus, registers this object under the secrets path with its subpaths and
 * claims the secrets service name; every message that arrives is counted and, after the set delay,
 * answered with an IsLocked error. start() must succeed before any call can reach it.
 */
#include "support/LateSecretService.h"

#include <QDBusConnectionInterface>
#include <QTimer>

LateSecretService::LateSecretService(int delayMs)
    : m_delayMs(delayMs)
    , m_connectionName(QStringLiteral("late-secret-service"))
{ }

LateSecretService::~LateSecretService()
{
    // Drops the named connection opened in start(); the private bus itself is stopped afterwards,
    // when the m_bus member is destroyed.
    QDBusConnection::disconnectFromBus(m_connectionName);
}

bool LateSecretService::start(QString *error)
{
    if (!m_bus.start(error))
        return false;
    QDBusConnection bus = QDBusConnection::connectToBus(m_bus.address(), m_connectionName);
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
    // Marking the reply as delayed keeps Qt D-Bus from sending an automatic reply when this
    // returns true; the timer below sends the real one.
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
