#pragma once

#include <QString>
#include <QStringList>

// Base addresses (scheme, host and port) of the portal and the update service.
// Build defaults, each overridable on the command line of both executables.
struct HostConfig
{
    QString portalBase; // --portal-base
    QString loginBase; // --login-base
    QString newLoginBase; // --newlogin-base
    QString updateBase; // --update-base

    static HostConfig defaults();
    // "--portal-base", "--login-base", "--newlogin-base", "--update-base".
    static QStringList optionNames();

    // Reads the host options out of the arguments and removes them from the list.
    // Returns false with an error text for an option without a value or an address
    // that is not an http(s) base.
    bool takeFromArguments(QStringList &arguments, QString *error);
};
