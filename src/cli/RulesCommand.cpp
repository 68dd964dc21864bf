#include "base/BuildYear.h"
#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "worksheet/LawTableText.h"

#include <QJsonDocument>

namespace {

// Prints the figures of the law in force for one tax year, one object per law table
// with the law and the public page that state them.
int runRules(const QStringList &arguments, AppContext &)
{
    QString error;
    const auto options = CliOptions::parse(arguments, {QStringLiteral("--year")}, {}, &error);
    const auto year = options ? options->integer(QStringLiteral("--year"), BuildYear::EarliestFirstYear, BuildYear::LastTaxYear, &error)
                              : std::nullopt;
    if (!year) {
        printError(error);
        return 2;
    }
    printOut(QString::fromUtf8(QJsonDocument(LawTables::rulesJson(*year)).toJson(QJsonDocument::Indented)).trimmed());
    return 0;
}

const CliCommandRegistration registration({
    QStringLiteral("rules"),
    QStringLiteral("rules --year ΕΤΟΣ                     οι συντελεστές και τα ποσά του νόμου για το έτος, σε JSON"),
    runRules,
});

} // namespace
