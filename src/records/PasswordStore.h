#pragma once

#include "base/Status.h"

#include <QString>

#include <optional>

// Portal passwords of taxpayers, kept in the system's credential store (Secret
// Service, Credential Manager, Keychain) under the taxpayer's AFM, never in a file.
class PasswordStore
{
public:
    static const QString DefaultService;

    // The service name groups the program's entries in the store; tests use their own.
    explicit PasswordStore(QString service = DefaultService, int timeoutMs = 10000);

    Status store(const QString &afm, const QString &password) const;

    struct Lookup
    {
        bool available = false;  // the store answered
        std::optional<QString> password; // absent when no entry exists
        QString error;           // why the store could not be used
    };
    Lookup read(const QString &afm) const;

    // Removing an entry that does not exist succeeds.
    Status remove(const QString &afm) const;

private:
    QString m_service;
    int m_timeoutMs;
};
