#pragma once

#include <QStringList>

struct AppContext;
struct CliCommand;

// Runs one command for every command alike: checks its words against its declared
// options (2 on a wrong command line), loads the worksheet --in when it declares one,
// runs it, then saves the worksheet --out when it declares one and the outcome asks
// for it, with the E1 values kept beside it. Returns the exit status.
int runCliCommand(const CliCommand &command, const QStringList &words, AppContext &context);
