#include "app/AppContext.h"
#include "base/BuildYear.h"
#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "cli/CliWorksheetFiles.h"
#include "worksheet/Worksheet.h"

namespace {

int runNew(const QStringList &arguments, AppContext &context)
{
    QString error;
    const auto options = CliOptions::parse(arguments, {QStringLiteral("--first-year"), QStringLiteral("--out")}, {}, &error);
    if (!options) {
        printError(error);
        return 2;
    }
    const auto firstYear = options->integer(QStringLiteral("--first-year"), BuildYear::FirstSelectableYear, BuildYear::LastTaxYear, &error);
    const auto out = firstYear ? options->required(QStringLiteral("--out"), &error) : std::nullopt;
    if (!firstYear || !out) {
        printError(error);
        return 2;
    }

    Worksheet worksheet(context.dialogs);
    worksheet.selectYearsFrom(*firstYear);

    if (!succeeded(saveWorksheetFile(worksheet.grid(), *out)))
        return 1;
    return 0;
}

const CliCommandRegistration registration({
    QStringLiteral("new"),
    QStringLiteral("new --first-year Y --out FILE.grd      νέο φύλλο με τα έτη Y..") + QString::number(BuildYear::LastTaxYear),
    runNew,
});

} // namespace
