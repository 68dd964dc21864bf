#include "app/AppContext.h"
#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "cli/CliWorksheetFiles.h"
#include "records/GridFile.h"
#include "worksheet/Totals.h"
#include "worksheet/Worksheet.h"

namespace {

// Recalculates the totals of a saved worksheet.
int runRecalc(const QStringList &arguments, AppContext &context)
{
    QString error;
    const auto options = CliOptions::parse(arguments, {QStringLiteral("--in"), QStringLiteral("--out")}, {}, &error);
    if (!options) {
        printError(error);
        return 2;
    }
    const auto in = options->required(QStringLiteral("--in"), &error);
    const auto out = in ? options->required(QStringLiteral("--out"), &error) : std::nullopt;
    if (!out) {
        printError(error);
        return 2;
    }

    Worksheet worksheet(context.dialogs);
    if (!succeeded(loadWorksheetFile(*in, worksheet, *out)))
        return 1;
    // Called directly rather than through the worksheet, so that a stop is an error
    // of the command and not a message.
    if (!succeeded(recalculateTotals(worksheet.grid())))
        return 1;

    if (!succeeded(saveWorksheetFile(worksheet.grid(), *out)))
        return 1;
    return 0;
}

const CliCommandRegistration registration({
    QStringLiteral("recalc"),
    QStringLiteral("recalc --in IN.grd --out OUT.grd      επανυπολογισμός των συνόλων"),
    runRecalc,
});

} // namespace
