#include "cli/CliCommand.h"
#include "worksheet/Totals.h"
#include "worksheet/Worksheet.h"

namespace {

// Recalculates the totals of a saved worksheet.
CliOutcome runRecalc(const CliArguments &, Worksheet &worksheet, AppContext &)
{
    // Called directly rather than through the worksheet, so that a stop is an error
    // of the command and not a message.
    if (!succeeded(recalculateTotals(worksheet.grid())))
        return CliOutcome::failed();
    return {};
}

const CliCommandRegistration registration({
    QStringLiteral("recalc"),
    QStringLiteral("επανυπολογισμός των συνόλων"),
    { CliOption::worksheetIn(), CliOption::worksheetOut() },
    {},
    runRecalc,
});

} // namespace
