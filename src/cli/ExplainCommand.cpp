#include "base/BuildYear.h"
#include "app/AppContext.h"
#include "base/E1Values.h"
#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "cli/CliWorksheetFiles.h"
#include "records/E1SideFile.h"
#include "worksheet/CellExplanation.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetLayout.h"
#include "worksheet/YearComputation.h"

#include <QFileInfo>
#include <QJsonDocument>

using namespace WorksheetLayout;

namespace {

// Prints how one cell of a saved worksheet was made, as JSON.
int runExplain(const QStringList &arguments, AppContext &context)
{
    QString error;
    const auto options = CliOptions::parse(arguments,
                                           {QStringLiteral("--in"), QStringLiteral("--year"), QStringLiteral("--row"),
                                            QStringLiteral("--person"), QStringLiteral("--e1")},
                                           {}, &error);
    if (!options) {
        printError(error);
        return 2;
    }
    const auto in = options->required(QStringLiteral("--in"), &error);
    const auto year = in ? options->integer(QStringLiteral("--year"), BuildYear::EarliestFirstYear, BuildYear::LastTaxYear, &error) : std::nullopt;
    const auto row = year ? options->integer(QStringLiteral("--row"), TaxedIncomeRow, FinalBalanceRow, &error) : std::nullopt;
    const auto person = row ? options->required(QStringLiteral("--person"), &error) : std::nullopt;
    if (!person) {
        printError(error);
        return 2;
    }
    if (*person != QLatin1String("taxpayer") && *person != QLatin1String("spouse")) {
        printError(QStringLiteral("Η επιλογή --person θέλει taxpayer ή spouse, όχι «%1».").arg(*person));
        return 2;
    }

    Worksheet worksheet(context.dialogs);
    if (!succeeded(loadWorksheetFile(*in, worksheet)))
        return 1;
    if (!YearComputation::holdsYear(worksheet.grid(), *year)) {
        printError(QStringLiteral("Το φύλλο «%1» δεν έχει τις στήλες του έτους %2.").arg(*in).arg(*year));
        return 1;
    }

    KeptE1Values kept;
    if (options->has(QStringLiteral("--e1"))) {
        const QString e1File = options->value(QStringLiteral("--e1"));
        E1Values e1;
        if (!succeeded(readE1ValuesFile(e1File, e1)))
            return 1;
        kept.keep(*year, e1, QFileInfo(e1File).fileName());
    } else {
        // A damaged side file is reported and the cell explained without it.
        E1SideFile::Loaded side = E1SideFile::load(E1SideFile::fileFor(*in));
        if (!side.problem.isEmpty())
            printError(side.problem);
        kept = side.kept;
    }

    const int column = *person == QLatin1String("taxpayer") ? taxpayerColumn(*year) : spouseColumn(*year);
    const CellExplanation explanation = explainCell(worksheet.grid(), kept, column, *row);
    printOut(QString::fromUtf8(QJsonDocument(explanationJson(explanation)).toJson(QJsonDocument::Indented)).trimmed());
    return 0;
}

const CliCommandRegistration registration({
    QStringLiteral("explain"),
    QStringLiteral("explain --in IN.grd --year Y --row R --person taxpayer|spouse [--e1 FILE.json]\n"
                   "        προέλευση του ποσού ενός κελιού, ως JSON"),
    runExplain,
});

} // namespace
