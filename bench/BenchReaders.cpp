#include "base/E1Values.h"
#include "portal/AssessmentText.h"
#include "records/GridFile.h"
#include "worksheet/TextGrid.h"

#include <benchmark/benchmark.h>

namespace {

// A report whose text came out as one line of the given length, mostly colons that
// start no token: the scanner's cost must grow with the length, not its square.
void BM_AssessmentTextOneLongLine(benchmark::State &state)
{
    const QString text = QStringLiteral("301: 1.234,56 ") + QString(state.range(0), QLatin1Char(':'));
    for (auto _ : state) {
        E1Values values;
        readAssessmentText(text, 2016, values);
        benchmark::DoNotOptimize(values.value(301));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AssessmentTextOneLongLine)->RangeMultiplier(4)->Range(1 << 12, 1 << 18)->Complexity();

// The widest worksheet's file, read with the worksheet's limits.
void BM_LoadWidestWorksheet(benchmark::State &state)
{
    TextGrid full(71, 40);
    for (int c = 0; c < full.colCount(); ++c)
        for (int r = 0; r < full.rowCount(); ++r)
            full.setCell(c, r, QStringLiteral("1.234.567,89"));
    const QByteArray bytes = GridFile::serialize(full);
    for (auto _ : state) {
        TextGrid grid;
        benchmark::DoNotOptimize(GridFile::deserialize(bytes, grid, QString(), GridFile::worksheetLimits()).ok());
    }
}
BENCHMARK(BM_LoadWidestWorksheet)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
