#include "base/E1Values.h"
#include "portal/KeptE1Values.h"
#include "base/Amount.h"
#include "worksheet/CellExplanation.h"
#include "worksheet/TextGrid.h"
#include "worksheet/Totals.h"
#include "worksheet/WorksheetLayout.h"

#include <benchmark/benchmark.h>

using namespace WorksheetLayout;

// The explanation of a cell is made when the pointer rests on it, so it must come
// well within 50 ms, also for the totals of the widest worksheet.

namespace {

// A worksheet of 1991..2025 (71 columns) with an amount in every row the totals read,
// recalculated.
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
    }
    recalculateTotals(grid);
}

KeptE1Values keptEveryCode(int year)
{
    E1Values e1;
    for (int code = 0; code <= E1Values::MaxCode; ++code)
        e1.setValue(code, 100.0 + code * 3.17);
    for (int code : {13, 14, 240, 241, 242})
        e1.setValue(code, 1.0);
    KeptE1Values kept;
    kept.keep(year, e1, KeptE1Values::PrintPageSource);
    return kept;
}

void BM_ExplainTotalsCell(benchmark::State &state)
{
    const int row = int(state.range(0));
    TextGrid grid;
    fillFullWorksheet(grid);
    const KeptE1Values kept = keptEveryCode(2025);
    for (auto _ : state) {
        const CellExplanation explanation = explainCell(grid, kept, taxpayerColumn(2025), row);
        benchmark::DoNotOptimize(explanationLines(explanation));
    }
}
BENCHMARK(BM_ExplainTotalsCell)
    ->Arg(TotalPresumptionsRow)
    ->Arg(UsedCapitalConsumptionRow)
    ->Arg(FinalBalanceRow)
    ->Unit(benchmark::kMillisecond);

void BM_ExplainYearCell(benchmark::State &state)
{
    const int row = int(state.range(0));
    TextGrid grid;
    fillFullWorksheet(grid);
    const KeptE1Values kept = keptEveryCode(2013);
    for (auto _ : state) {
        const CellExplanation explanation = explainCell(grid, kept, taxpayerColumn(2013), row);
        benchmark::DoNotOptimize(explanationLines(explanation));
    }
}
BENCHMARK(BM_ExplainYearCell)->Arg(TaxedIncomeRow)->Arg(ResidenceRow)->Arg(SchoolFeesRow)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
