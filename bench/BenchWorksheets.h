#pragma once

#include "base/Amount.h"
#include "base/E1Values.h"
#include "worksheet/TextGrid.h"
#include "worksheet/WorksheetLayout.h"

// The inputs the benchmarks share: the widest worksheet and a year whose every step
// has something to compute.

// Every code holds an amount, so every step of the year has something to compute.
// The 30 % boxes are ticked and the exemptions of residences 2 and 3 left at 0.
inline E1Values everyCodeSet()
{
    E1Values e1;
    for (int code = 0; code <= E1Values::MaxCode; ++code)
        e1.setValue(code, 100.0 + code * 3.17);
    for (int code : { 13, 14, 240, 241, 242 })
        e1.setValue(code, 1.0);
    for (int code : { 204, 205 })
        e1.setValue(code, 0.0);
    return e1;
}

// A worksheet of every year from the earliest (71 columns) with an amount in every row
// the totals read; the totals are not recalculated.
inline void fillFullWorksheet(TextGrid &grid)
{
    using namespace WorksheetLayout;
    grid.setColCount(MaxColumnCount);
    grid.setRowCount(RowCount);
    for (int year = EarliestYear; year <= BuildYear::LastTaxYear; ++year) {
        grid.setCell(taxpayerColumn(year), YearHeadingRow, yearHeading(year));
        grid.setCell(taxpayerColumn(year), PersonHeadingRow, TaxpayerHeading);
        grid.setCell(spouseColumn(year), PersonHeadingRow, year % 3 == 0 ? MarriedSpouseHeading : SpouseHeading);
    }
    for (int c = 1; c < grid.colCount(); ++c) {
        for (int row = TaxedIncomeRow; row <= AuditIncomeRow; ++row)
            grid.setCell(c, row, formatAmount(1234.56 * row + c));
        for (int row = ResidenceRow; row <= LoanRepaymentRow; ++row)
            grid.setCell(c, row, formatAmount(321.09 * (row - 9) + c));
        grid.setCell(c, DeclaredCapitalConsumptionRow, formatAmount(5000.0 + c));
        grid.setCell(c, BankTransfersRow, formatAmount(777.0));
    }
}
