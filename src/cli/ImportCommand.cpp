#include "app/AppContext.h"
#include "base/BuildYear.h"
#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "cli/CliWorksheetFiles.h"
#include "portal/browser/YearFileImport.h"
#include "records/GridFile.h"
#include "worksheet/Worksheet.h"

namespace {

// One year read from a saved assessment report or E1 print page into a saved
// worksheet, as «Εισαγωγή από αρχείο...» does in the worksheet window.
int runImport(const QStringList &arguments, AppContext &context)
{
    QString error;
    const auto options = CliOptions::parse(arguments,
                                           {QStringLiteral("--year"), QStringLiteral("--file"), QStringLiteral("--afm"),
                                            QStringLiteral("--in"), QStringLiteral("--out")},
                                           {}, &error);
    if (!options) {
        printError(error);
        return 2;
    }
    const auto year = options->integer(QStringLiteral("--year"), BuildYear::FirstFetchYear, BuildYear::LastTaxYear, &error);
    const auto file = year ? options->required(QStringLiteral("--file"), &error) : std::nullopt;
    const auto afm = file ? options->required(QStringLiteral("--afm"), &error) : std::nullopt;
    const auto in = afm ? options->required(QStringLiteral("--in"), &error) : std::nullopt;
    const auto out = in ? options->required(QStringLiteral("--out"), &error) : std::nullopt;
    if (!out) {
        printError(error);
        return 2;
    }

    Worksheet worksheet(context.dialogs);
    if (!succeeded(loadWorksheetFile(*in, worksheet, *out)))
        return 1;
    const YearFileReading reading = YearFileImport::importYearFile(worksheet, *file, *year, *afm);
    if (!reading.read) {
        printError(reading.reason);
        return 1;
    }
    if (!succeeded(saveWorksheetFile(worksheet.grid(), *out)))
        return 1;
    // The values as read, beside the worksheet, with the file's name as their source.
    if (!succeeded(keepYearValues(*in, *out, *year, reading.values, reading.source)))
        return 1;
    return 0;
}

const CliCommandRegistration registration({
    QStringLiteral("import"),
    QStringLiteral("import --year Y --file F --afm A --in IN.grd --out OUT.grd\n"
                   "        ανάγνωση ενός έτους από αποθηκευμένο εκκαθαριστικό (PDF) ή σελίδα εκτύπωσης του Ε1 (HTML)"),
    runImport,
    true,
});

} // namespace
