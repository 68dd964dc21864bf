#pragma once

#include "support/PrivateSessionBus.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A private D-Bus session bus with gnome-keyring's Secret Service running unlocked
// on it, for tests of the credential store. The process's session-bus address points
// at it from start() until the object is destroyed; start() before the first D-Bus use.
class SecretServiceSession
{
public:
    ~SecretServiceSession();

    // Starts the bus and the keyring; false with a reason when either cannot start.
    bool start(QString *error);

    // Points the process at a bus that does not exist: no credential store at all.
    static void pointAtNoBus();

private:
    PrivateSessionBus m_bus;
    QTemporaryDir m_home;
    QProcess m_keyring;
};
