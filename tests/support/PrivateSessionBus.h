#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

// A private D-Bus session bus (dbus-daemon) for tests of the credential store. The
// process's session-bus address points at it from start() until the object is
// destroyed, when the earlier address comes back.
class PrivateSessionBus
{
public:
    PrivateSessionBus();
    ~PrivateSessionBus();

    // Starts the daemon; false with a reason when it cannot start.
    bool start(QString *error);
    QString address() const { return QString::fromLatin1(m_address); }

private:
    QProcess m_daemon;
    QByteArray m_address;
    QByteArray m_previousAddress;
};
