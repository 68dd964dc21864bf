#include "base/E1Values.h"
#include "app/AppContext.h"
#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "cli/CliWorksheetFiles.h"
#include "portal/KeptE1Values.h"
#include "records/GridFile.h"
#include "worksheet/KeptYear.h"
#include "worksheet/Worksheet.h"
#include "worksheet/YearComputation.h"

namespace {

// Fills one year's columns of a saved worksheet from E1 values, as a fetch of that
// year does, without recalculating the totals.
int runComputeYear(const QStringList &arguments, AppContext &context)
{
    QString error;
    const auto options = CliOptions::parse(
        arguments, {QStringLiteral("--year"), QStringLiteral("--e1"), QStringLiteral("--in"), QStringLiteral("--out")}, {},
        &error);
    if (!options) {
        printError(error);
        return 2;
    }
    const auto year = options->integer(QStringLiteral("--year"), 1, 9999, &error);
    const auto e1File = year ? options->required(QStringLiteral("--e1"), &error) : std::nullopt;
    const auto in = e1File ? options->required(QStringLiteral("--in"), &error) : std::nullopt;
    const auto out = in ? options->required(QStringLiteral("--out"), &error) : std::nullopt;
    if (!out) {
        printError(error);
        return 2;
    }

    E1Values e1;
    if (!succeeded(readE1ValuesFile(*e1File, e1)))
        return 1;
    Worksheet worksheet(context.dialogs);
    if (!succeeded(loadWorksheetFile(*in, worksheet, *out)))
        return 1;
    if (!YearComputation::holdsYear(worksheet.grid(), *year)) {
        printError(QStringLiteral("Το φύλλο «%1» δεν έχει τις στήλες του έτους %2.").arg(*in).arg(*year));
        return 1;
    }

    // The values as given; the computation rewrites some of them.
    const E1Values given = e1;
    if (!succeeded(computeYearColumns(worksheet.grid(), e1, *year)))
        return 1;

    if (!succeeded(saveWorksheetFile(worksheet.grid(), *out)))
        return 1;
    if (!succeeded(keepYearValues(*in, *out, *year, given, KeptE1Values::CommandLineSource)))
        return 1;
    return 0;
}

const CliCommandRegistration registration({
    QStringLiteral("compute-year"),
    QStringLiteral("compute-year --year Y --e1 FILE.json --in IN.grd --out OUT.grd   υπολογισμός ενός έτους από τιμές Ε1"),
    runComputeYear,
});

} // namespace
