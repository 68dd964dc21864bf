#include "base/BuildYear.h"
#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "worksheet/LawTableText.h"
#include "worksheet/Worksheet.h"

#include <QJsonDocument>

namespace {

// Prints the figures of the law in force for one tax year, one object per law table
// with the law and the public page that state them.
CliOutcome runRules(const CliArguments &arguments, Worksheet &, AppContext &)
{
    const int year = arguments.integer(QStringLiteral("--year"));
    printOut(QString::fromUtf8(QJsonDocument(LawTables::rulesJson(year)).toJson(QJsonDocument::Indented)).trimmed());
    return CliOutcome { 0, false, {} };
}

const CliCommandRegistration registration({
    QStringLiteral("rules"),
    QStringLiteral("οι συντελεστές και τα ποσά του νόμου για το έτος, σε JSON"),
    {
        CliOption::integer(QStringLiteral("--year"), QStringLiteral("ΕΤΟΣ"), BuildYear::EarliestFirstYear,
            BuildYear::LastTaxYear, QStringLiteral("το φορολογικό έτος"))
            .isRequired(),
    },
    {},
    runRules,
});

} // namespace
