#include "base/AppContext.h"
#include "base/BuildYear.h"
#include "base/E1Values.h"
#include "cli/CliCommand.h"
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
CliOutcome runExplain(const CliArguments &arguments, Worksheet &worksheet, AppContext &)
{
    const QString in = arguments.value(QStringLiteral("--in"));
    const int year = arguments.integer(QStringLiteral("--year"));
    const int row = arguments.integer(QStringLiteral("--row"));
    if (!YearComputation::holdsYear(worksheet.grid(), year)) {
        printError(QStringLiteral("Το φύλλο «%1» δεν έχει τις στήλες του έτους %2.").arg(in).arg(year));
        return CliOutcome::failed();
    }

    KeptE1Values kept;
    if (arguments.has(QStringLiteral("--e1"))) {
        const QString e1File = arguments.value(QStringLiteral("--e1"));
        E1Values e1;
        if (!succeeded(readE1ValuesFile(e1File, e1)))
            return CliOutcome::failed();
        kept.keep(year, e1, QFileInfo(e1File).fileName());
    } else {
        // A damaged side file is reported and the cell explained without it.
        E1SideFile::Loaded side = E1SideFile::load(E1SideFile::fileFor(in));
        if (!side.problem.isEmpty())
            printError(side.problem);
        kept = side.kept;
    }

    const bool taxpayer = arguments.value(QStringLiteral("--person")) == QLatin1String("taxpayer");
    const int column = taxpayer ? taxpayerColumn(year) : spouseColumn(year);
    const CellExplanation explanation = explainCell(worksheet.grid(), kept, column, row);
    printOut(QString::fromUtf8(QJsonDocument(explanationJson(explanation)).toJson(QJsonDocument::Indented)).trimmed());
    return {};
}

const CliCommandRegistration registration({
    QStringLiteral("explain"),
    QStringLiteral("προέλευση του ποσού ενός κελιού, ως JSON"),
    {
        CliOption::worksheetIn(),
        CliOption::integer(QStringLiteral("--year"), QStringLiteral("Y"), BuildYear::EarliestFirstYear,
            BuildYear::LastTaxYear, QStringLiteral("το έτος του κελιού"))
            .isRequired(),
        CliOption::integer(QStringLiteral("--row"), QStringLiteral("R"), TaxedIncomeRow, FinalBalanceRow,
            QStringLiteral("η γραμμή του κελιού"))
            .isRequired(),
        CliOption::choice(QStringLiteral("--person"), { QStringLiteral("taxpayer"), QStringLiteral("spouse") },
            QStringLiteral("η στήλη του υπόχρεου ή της συζύγου"))
            .isRequired(),
        CliOption::text(QStringLiteral("--e1"), QStringLiteral("FILE.json"),
            QStringLiteral("τιμές Ε1 του έτους, αντί του αρχείου τιμών δίπλα στο φύλλο")),
    },
    {},
    runExplain,
});

} // namespace
