#pragma once

#include "update/UpdateHttpClient.h"

#include <QByteArray>
#include <QString>

// Where the update check asks and which key must have signed the installer.
struct UpdateSettings
{
    QString baseAddress; // scheme, host and port of the service
    QByteArray publicKey; // 32-byte Ed25519 key
    HttpTimeouts timeouts;

    // The program's own: the given service address and the built-in key.
    static UpdateSettings forProgram(const QString &baseAddress);
};
