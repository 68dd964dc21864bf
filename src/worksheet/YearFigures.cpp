#include "worksheet/YearFigures.h"

#include "base/Amount.h"
#include "worksheet/TextGrid.h"
#include "worksheet/TotalsRules.h"
#include "worksheet/WorksheetLayout.h"

using namespace WorksheetLayout;

namespace {

double amountOf(const TextGrid &worksheet, int column, int row)
{
    const QStringView text = worksheet.cellView(column, row);
    return text.isEmpty() ? 0.0 : parseAmount(text).value_or(0.0);
}

double householdOf(const TextGrid &worksheet, int year, int row)
{
    return amountOf(worksheet, taxpayerColumn(year), row) + amountOf(worksheet, spouseColumn(year), row);
}

} // namespace

QVector<YearFigures> yearFiguresOf(const TextGrid &worksheet)
{
    QVector<YearFigures> figures;
    // A year is there when its spouse column is.
    const int years = (worksheet.colCount() - 1) / 2;
    figures.reserve(qMax(0, years));
    for (int index = years - 1; index >= 0; --index) {
        const int year = yearOfColumn(2 * index + 1);
        YearFigures one;
        one.year = year;
        one.income = householdOf(worksheet, year, TotalIncomeRow);
        one.expenses = householdOf(worksheet, year, TotalPresumptionsRow);
        one.yearBalance = householdOf(worksheet, year, AvailableBalanceRow);
        one.finalBalance = householdOf(worksheet, year, FinalBalanceRow);
        one.married = TotalsRules::isMarriedYear(worksheet.cell(taxpayerColumn(year), PersonHeadingRow),
            worksheet.cell(spouseColumn(year), PersonHeadingRow));
        figures.append(one);
    }
    return figures;
}
