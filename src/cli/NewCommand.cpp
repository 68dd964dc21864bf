#include "base/BuildYear.h"
#include "cli/CliCommand.h"
#include "worksheet/Worksheet.h"

namespace {

CliOutcome runNew(const CliArguments &arguments, Worksheet &worksheet, AppContext &)
{
    worksheet.selectYearsFrom(arguments.integer(QStringLiteral("--first-year")));
    return {};
}

const CliCommandRegistration registration({
    QStringLiteral("new"),
    QStringLiteral("νέο φύλλο με τα έτη Y..") + QString::number(BuildYear::LastTaxYear),
    {
        CliOption::integer(QStringLiteral("--first-year"), QStringLiteral("Y"), BuildYear::FirstSelectableYear,
            BuildYear::LastTaxYear, QStringLiteral("το πρώτο έτος του φύλλου"))
            .isRequired(),
        CliOption::worksheetOut(QStringLiteral("το νέο φύλλο")),
    },
    {},
    runNew,
});

} // namespace
