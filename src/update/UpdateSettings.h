#pragma once

#include "update/UpdateHttpClient.h"

#include <QByteArray>
#include <QString>

// What a check does when the service has a newer version.
enum class NewVersionAction {
    // Download the signed Windows installer "Setup.exe" and start it.
    DownloadInstaller,
    // Say that a new version exists and offer the maker's download page: the service
    // serves only a Windows installer, which another system must never fetch or run.
    OfferDownloadPage,
};

// Where the update check asks, which key must have signed the installer, and what a
// newer version leads to.
struct UpdateSettings
{
    QString baseAddress; // scheme, host and port of the service
    QByteArray publicKey; // 32-byte Ed25519 key
    HttpTimeouts timeouts;
    NewVersionAction newVersionAction = NewVersionAction::DownloadInstaller;

    // The action of the system this program was built for.
    static NewVersionAction platformNewVersionAction();

    // The program's own: the given service address, the built-in key and the action of
    // its system.
    static UpdateSettings forProgram(const QString &baseAddress);
};
