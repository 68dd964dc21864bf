#pragma once

#include "base/E1Values.h"
#include "base/Status.h"
#include "cli/CliOptions.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

struct AppContext;
class Worksheet;

// E1 values a command read for one year, and where from; kept beside --out.
struct CliKeptYear
{
    int year = 0;
    E1Values values;
    QString source;
};

// What a command hands back to the step that saves --out.
struct CliOutcome
{
    int exitCode = 0;
    // Whether --out is written; a fetch that failed part-way still saves what it read.
    bool saveOutput = true;
    // The years whose E1 values go beside --out (commands with keepsE1Values).
    QList<CliKeptYear> keptYears;

    static CliOutcome failed(int exitCode = 1) { return CliOutcome { exitCode, false, {} }; }
};

// One sub-command of kerovan26-cli, declared once: its options give the parsing,
// the usage text, its --help and the man page. A worksheet --in is loaded before
// run and --out saved after it by one step shared by every command. Each command
// file registers itself with a static CliCommandRegistration, so adding a command
// touches no other file.
struct CliCommand
{
    QString name;
    QString summary; // one line, Greek
    QList<CliOption> options;
    // Groups of options of which exactly one must be given.
    QList<QStringList> exactlyOneOf;
    // Receives the worksheet (loaded from --in, or new) and the checked options.
    // Errors go to standard error.
    std::function<CliOutcome(const CliArguments &arguments, Worksheet &worksheet, AppContext &context)> run;
    // The command needs a GUI application (offscreen): the embedded browser or fonts.
    bool gui = false;
    // The E1 values of the input's side file are carried to the output's, with the
    // outcome's kept years replaced.
    bool keepsE1Values = false;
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
