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

    // A store that contacts nothing: every call answers at once that no credential
    // store is in use. The demo writes and reads its sample records through it.
    static PasswordStore none();

    // Whether stores made from here on use the system's credential store; the demo
    // run turns it off, so that nothing of it reaches the user's own store.
    static void setSystemStoreUsed(bool used);
    static bool systemStoreUsed();

    // False for none() and while the system store is turned off.
    bool inUse() const { return m_inUse; }

    Status store(const QString &afm, const QString &password) const;

    struct Lookup
    {
        bool available = false; // the store answered
        std::optional<QString> password; // absent when no entry exists
        QString error; // why the store could not be used
    };
    Lookup read(const QString &afm) const;

    // Removing an entry that does not exist succeeds.
    Status remove(const QString &afm) const;

private:
    QString m_service;
    int m_timeoutMs;
    bool m_inUse = true;
};
