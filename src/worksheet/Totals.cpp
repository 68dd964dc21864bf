#include "worksheet/Totals.h"

#include "base/Amount.h"
#include "worksheet/TextGrid.h"
#include "worksheet/TotalsRules.h"
#include "worksheet/WorksheetLayout.h"

using namespace WorksheetLayout;
using namespace TotalsRules;

// Four passes, each from the last column down to column 1 (the oldest year first).
// Each pass reads the cell texts the earlier passes wrote, so what one pass hands to
// the next is rounded to the cent, as the user sees it.

namespace {

// Thrown by a read of a cell whose text is not an amount; ends the recalculation.
struct NotAnAmount
{
    int column;
    int row;
    QString text;
};

class WorksheetCells
{
public:
    explicit WorksheetCells(TextGrid &grid)
        : m_grid(grid)
    {
    }

    int colCount() const { return m_grid.colCount(); }
    QString text(int column, int row) const { return m_grid.cell(column, row); }
    void setText(int column, int row, const QString &text) { m_grid.setCell(column, row, text); }

    // An empty cell counts as 0.
    double amount(int column, int row) const
    {
        const QStringView text = m_grid.cellView(column, row);
        if (text.isEmpty())
            return 0.0;
        const std::optional<double> value = parseAmount(text);
        if (!value)
            throw NotAnAmount{column, row, text.toString()};
        return *value;
    }

    // Rows firstRow..lastRow, added from the top.
    double sum(int column, int firstRow, int lastRow) const
    {
        double total = 0.0;
        for (int row = firstRow; row <= lastRow; ++row)
            total += amount(column, row);
        return total;
    }

    void write(int column, int row, double value, WriteRule rule) { m_grid.setCell(column, row, amountTextFor(value, rule)); }

private:
    TextGrid &m_grid;
};

// The last taxpayer (odd) column of the worksheet.
int lastTaxpayerColumn(const WorksheetCells &cells)
{
    const int last = cells.colCount() - 1;
    return isTaxpayerColumn(last) ? last : last - 1;
}

// Total income, minimum living amount, total presumptions and expenses, available balance.
void incomeAndExpensesPass(WorksheetCells &cells)
{
    // The spouse column comes just before its taxpayer column, and this pass writes no
    // presumption row: the spouse's sum is taken over rather than read twice.
    double nextOwn = 0.0;
    for (int c = cells.colCount() - 1; c >= 1; --c) {
        const double income = cells.sum(c, TaxedIncomeRow, AuditIncomeRow);
        cells.write(c, TotalIncomeRow, income, WriteRule::Always);

        const bool married = isMarriedYear(cells.text(c, PersonHeadingRow), cells.text(c + 1, PersonHeadingRow));
        if (const std::optional<QString> living = minimumLivingText(c, married))
            cells.setText(c, MinimumLivingRow, *living);

        const double own = cells.sum(c, ResidenceRow, DomesticStaffRow);
        const double spouse = isTaxpayerColumn(c) && c + 1 < cells.colCount() ? nextOwn : 0.0;
        nextOwn = own;
        const double acquisitions = cells.sum(c, PresumptionIncreaseRow, LoanRepaymentRow);
        const double livingAmount = cells.amount(c, MinimumLivingRow);
        const double total = totalPresumptionsAndExpenses(c, own, spouse, acquisitions, livingAmount);
        cells.write(c, TotalPresumptionsRow, total, WriteRule::IfNotZero);
        cells.write(c, AvailableBalanceRow, income - total, WriteRule::IfNotZero);
    }
}

void carriedAmountPass(WorksheetCells &cells)
{
    for (int c = lastTaxpayerColumn(cells); c >= 1; c -= 2) {
        const double a = cells.amount(c, AvailableBalanceRow);
        const double b = cells.amount(c + 1, AvailableBalanceRow);
        const PersonValues carried = carriedToFinalBalance(c, a, b);
        cells.write(c, CarriedAmountRow, carried.taxpayer, WriteRule::Always);
        cells.write(c + 1, CarriedAmountRow, carried.spouse, WriteRule::Always);
    }
}

void capitalConsumptionPass(WorksheetCells &cells)
{
    for (int c = lastTaxpayerColumn(cells); c >= 1; c -= 2) {
        const double a = cells.amount(c, AvailableBalanceRow);
        const double b = cells.amount(c + 1, AvailableBalanceRow);
        const double d1 = cells.amount(c, DeclaredCapitalConsumptionRow);
        const double d2 = cells.amount(c + 1, DeclaredCapitalConsumptionRow);
        const PersonValues used = capitalConsumptionUsed(a, b, d1, d2);
        cells.write(c, UsedCapitalConsumptionRow, used.taxpayer, WriteRule::IfNotZero);
        cells.write(c + 1, UsedCapitalConsumptionRow, used.spouse, WriteRule::IfNotZero);
    }
}

// The same person's previous year lies two columns to the right; the oldest year
// starts from nothing.
void finalBalancePass(WorksheetCells &cells)
{
    for (int c = cells.colCount() - 1; c >= 1; --c) {
        const double previous = c < cells.colCount() - 2 ? cells.amount(c + 2, FinalBalanceRow) : 0.0;
        const double carried = cells.amount(c, CarriedAmountRow);
        const double used = cells.amount(c, UsedCapitalConsumptionRow);
        cells.write(c, FinalBalanceRow, finalBalance(previous, carried, used), WriteRule::IfNotZero);
    }
}

QString stopMessage(const NotAnAmount &fault)
{
    const int year = yearOfColumn(fault.column);
    const QString person = isTaxpayerColumn(fault.column) ? TaxpayerHeading : SpouseHeading;
    const QString caption = rowCaptions().value(fault.row).trimmed();
    QString where = QStringLiteral("έτος %1, %2").arg(year).arg(person);
    if (!caption.isEmpty())
        where += QStringLiteral(", «%1»").arg(caption);
    return notAnAmountMessage(fault.text)
        + QStringLiteral(" Κελί: %1 (στήλη %2, γραμμή %3). Ο υπολογισμός των συνόλων σταμάτησε σε αυτό το κελί.")
              .arg(where)
              .arg(fault.column)
              .arg(fault.row);
}

} // namespace

Status recalculateTotals(TextGrid &worksheet)
{
    WorksheetCells cells(worksheet);
    try {
        incomeAndExpensesPass(cells);
        carriedAmountPass(cells);
        capitalConsumptionPass(cells);
        finalBalancePass(cells);
    } catch (const NotAnAmount &fault) {
        return Status::failure(stopMessage(fault));
    }
    return Status::success();
}
