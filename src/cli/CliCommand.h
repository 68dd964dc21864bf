#pragma once

#include "base/Status.h"

#include <QString>
#include <QStringList>

#include <functional>

struct AppContext;
struct HostConfig;

// One sub-command of kerovan26-cli. Each command file registers itself with a
// static CliCommandRegistration, so adding a command touches no other file.
struct CliCommand
{
    QString name;
    QString usage;
    // Arguments after the command name (host options already taken out).
    // Returns the process exit status; errors go to standard error.
    std::function<int(const QStringList &arguments, AppContext &context)> run;
    // The command needs a GUI application (offscreen): the embedded browser or fonts.
    bool gui = false;
};

QList<CliCommand> &cliCommands();

struct CliCommandRegistration
{
    explicit CliCommandRegistration(CliCommand command) { cliCommands().append(std::move(command)); }
};

// Standard error and output in UTF-8, for the commands.
void printError(const QString &text);
void printOut(const QString &text);
// Whether the step succeeded; a failure's message goes to standard error.
bool succeeded(const Status &status);
