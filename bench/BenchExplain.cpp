#include "BenchWorksheets.h"
#include "worksheet/CellExplanation.h"
#include "worksheet/KeptCodeUses.h"
#include "worksheet/KeptE1Values.h"
#include "worksheet/TextGrid.h"
#include "worksheet/Totals.h"
#include "worksheet/WorksheetLayout.h"

#include <benchmark/benchmark.h>

using namespace WorksheetLayout;

// The explanation of a cell is made when the pointer rests on it, so it must come
// well within 50 ms, also for the totals of the widest worksheet.

namespace {

KeptE1Values keptEveryCode(int year)
{
    KeptE1Values kept;
    kept.keep(year, everyCodeSet(), KeptE1Values::PrintPageSource);
    return kept;
}

void BM_ExplainTotalsCell(benchmark::State &state)
{
    const int row = int(state.range(0));
    TextGrid grid;
    fillFullWorksheet(grid);
    recalculateTotals(grid);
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
    recalculateTotals(grid);
    const KeptE1Values kept = keptEveryCode(2013);
    for (auto _ : state) {
        const CellExplanation explanation = explainCell(grid, kept, taxpayerColumn(2013), row);
        benchmark::DoNotOptimize(explanationLines(explanation));
    }
}
BENCHMARK(BM_ExplainYearCell)
    ->Arg(TaxedIncomeRow)
    ->Arg(ResidenceRow)
    ->Arg(SchoolFeesRow)
    ->Unit(benchmark::kMillisecond);

} // namespace

// «Τιμές Ε1 του έτους»: every code of a year with the cells it goes into.
void BM_KeptCodeUses(benchmark::State &state)
{
    const int year = int(state.range(0));
    const KeptE1Values kept = keptEveryCode(year);
    for (auto _ : state)
        benchmark::DoNotOptimize(keptCodeUses(kept, year));
}
BENCHMARK(BM_KeptCodeUses)->Arg(2005)->Arg(2013)->Arg(2025)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
