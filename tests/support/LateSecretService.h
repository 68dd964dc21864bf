#pragma once

#include "support/PrivateSessionBus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>

#include <atomic>

// A Secret Service that answers late: a real peer on a private session bus, like a
// keyring that waits for its user to answer a prompt. Every call to it gets its
// reply only after the delay, and the reply says the user dismissed the prompt.
// The process's session-bus address points at the private bus while it lives.
class LateSecretService : public QDBusVirtualObject
{
    Q_OBJECT

public:
    explicit LateSecretService(int delayMs);
    ~LateSecretService() override;

    // Starts the bus and claims the service name; false with a reason on failure.
    bool start(QString *error);

    int callsReceived() const { return m_received; }
    int callsAnswered() const { return m_answered; }
    int callsPending() const { return m_received - m_answered; }

    QString introspect(const QString &path) const override;
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;

private:
    int m_delayMs;
    std::atomic<int> m_received = 0;
    std::atomic<int> m_answered = 0;
    PrivateSessionBus m_bus;
    QString m_connectionName;
};
