#include "cli/CliWorksheetStep.h"

#include "base/AppContext.h"
#include "base/Dialogs.h"
#include "cli/CliCommand.h"
#include "cli/CliWorksheetFiles.h"
#include "records/GridFile.h"
#include "worksheet/Worksheet.h"

namespace {

QString fileOfKind(const CliCommand &command, const CliArguments &arguments, CliOption::Kind kind)
{
    for (const CliOption &option : command.options) {
        if (option.kind == kind)
            return arguments.value(option.name);
    }
    return QString();
}

} // namespace

int runCliCommand(const CliCommand &command, const QStringList &words, AppContext &context)
{
    QString error;
    const auto arguments = CliParser(command.options, command.exactlyOneOf).parse(words, &error);
    if (!arguments) {
        printError(error);
        return 2;
    }
    const QString in = fileOfKind(command, *arguments, CliOption::Kind::WorksheetIn);
    const QString out = fileOfKind(command, *arguments, CliOption::Kind::WorksheetOut);

    Worksheet worksheet(context.dialogs);
    // --out is claimed before anything runs: a worksheet another running program holds
    // is refused, and its state is taken to notice a change during the run.
    if (!in.isEmpty() && !succeeded(loadWorksheetFile(in, worksheet, out)))
        return 1;
    if (in.isEmpty() && !out.isEmpty() && !succeeded(claimOutputFile(out)))
        return 1;

    const CliOutcome outcome = command.run(*arguments, worksheet, context);
    if (out.isEmpty() || !outcome.saveOutput)
        return outcome.exitCode;

    if (!succeeded(saveWorksheetFile(worksheet.grid(), out)))
        return 1;
    if (command.keepsE1Values) {
        QList<YearValuesRead> read;
        for (const CliKeptYear &year : outcome.keptYears)
            read.append({ year.year, &year.values, year.source });
        if (!succeeded(keepYearValues(in, out, read)))
            return 1;
    }
    return outcome.exitCode;
}
