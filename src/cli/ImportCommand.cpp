#include "base/BuildYear.h"
#include "cli/CliCommand.h"
#include "portal/browser/YearFileImport.h"
#include "worksheet/Worksheet.h"

namespace {

// One year read from a saved assessment report or E1 print page into a saved
// worksheet, as «Εισαγωγή από αρχείο...» does in the worksheet window.
CliOutcome runImport(const CliArguments &arguments, Worksheet &worksheet, AppContext &)
{
    const int year = arguments.integer(QStringLiteral("--year"));
    const YearFileReading reading = YearFileImport::importYearFile(
        worksheet, arguments.value(QStringLiteral("--file")), year, arguments.value(QStringLiteral("--afm")));
    if (!reading.read) {
        printError(reading.reason);
        return CliOutcome::failed();
    }
    // The values as read, beside the worksheet, with the file's name as their source.
    return CliOutcome { 0, true, { CliKeptYear { year, reading.values, reading.source } } };
}

const CliCommandRegistration registration({
    QStringLiteral("import"),
    QStringLiteral("ανάγνωση ενός έτους από αποθηκευμένο εκκαθαριστικό (PDF) ή σελίδα εκτύπωσης του Ε1 (HTML)"),
    {
        CliOption::integer(QStringLiteral("--year"), QStringLiteral("Y"), BuildYear::FirstFetchYear,
            BuildYear::LastTaxYear, QStringLiteral("το έτος"))
            .isRequired(),
        CliOption::text(
            QStringLiteral("--file"), QStringLiteral("F"), QStringLiteral("το εκκαθαριστικό ή η σελίδα εκτύπωσης"))
            .isRequired(),
        CliOption::text(
            QStringLiteral("--afm"), QStringLiteral("A"), QStringLiteral("το ΑΦΜ που πρέπει να έχει το αρχείο"))
            .isRequired(),
        CliOption::worksheetIn(),
        CliOption::worksheetOut(),
    },
    {},
    runImport,
    true,
    true,
});

} // namespace
