#include "BenchWorksheets.h"
#include "worksheet/TextGrid.h"
#include "worksheet/Totals.h"
#include "worksheet/WorksheetLayout.h"
#include "worksheet/YearComputation.h"

#include <benchmark/benchmark.h>

using namespace WorksheetLayout;

namespace {

void BM_ComputeYear(benchmark::State &state)
{
    const int year = int(state.range(0));
    TextGrid grid(MaxColumnCount, RowCount);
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
