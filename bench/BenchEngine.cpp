#include "base/E1Values.h"
#include "base/Amount.h"
#include "worksheet/TextGrid.h"
#include "worksheet/Totals.h"
#include "worksheet/WorksheetLayout.h"
#include "worksheet/YearComputation.h"

#include <benchmark/benchmark.h>

using namespace WorksheetLayout;

namespace {

// Every code holds an amount, so every step of the year has something to compute.
// The 30 % boxes are ticked and the exemptions of residences 2 and 3 left at 0.
E1Values everyCodeSet()
{
    E1Values e1;
    for (int code = 0; code <= E1Values::MaxCode; ++code)
        e1.setValue(code, 100.0 + code * 3.17);
    for (int code : {13, 14, 240, 241, 242})
        e1.setValue(code, 1.0);
    for (int code : {204, 205})
        e1.setValue(code, 0.0);
    return e1;
}

// A worksheet of 1991..2025 (71 columns) with an amount in every row the totals read.
void fillFullWorksheet(TextGrid &grid)
{
    grid.setColCount(columnCountFor(1991));
    grid.setRowCount(RowCount);
    for (int year = 1991; year <= 2025; ++year) {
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

void BM_ComputeYear(benchmark::State &state)
{
    const int year = int(state.range(0));
    TextGrid grid(columnCountFor(1991), RowCount);
    E1Values e1 = everyCodeSet();
    for (auto _ : state) {
        YearComputation computation(grid, e1);
        computation.computeYear(year);
        benchmark::DoNotOptimize(computation.income(Person::Taxpayer));
    }
}
BENCHMARK(BM_ComputeYear)->Arg(2005)->Arg(2009)->Arg(2013)->Arg(2024)->Unit(benchmark::kMicrosecond);

void BM_RecalculateTotals(benchmark::State &state)
{
    TextGrid grid;
    fillFullWorksheet(grid);
    for (auto _ : state) {
        const Status status = recalculateTotals(grid);
        if (!status.ok())
            state.SkipWithError("recalculation stopped");
    }
}
BENCHMARK(BM_RecalculateTotals)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
