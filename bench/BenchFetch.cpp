// The wall time of one year's fetch against the local portal with the real pauses,
// and how much of it is the program's own work beyond the fixed pauses (the goal is
// under one second per year).
#include "fetch/FetchFixture.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

using namespace FetchFixture;

namespace {

LocalPortal *portal = nullptr;

// The fixed pauses of a fetch without extra time: 1 + 2 + 3 seconds to the button,
// then 2 seconds for the print page, or 3 for the report and 3 + 2 + 2 + 2 + 2 of
// its handling.
int fixedPausesMs(int year)
{
    return year >= 2014 ? 1000 + 2000 + 3000 + 3000 + 11000 : 1000 + 2000 + 3000 + 2000;
}

void fetchOneYear(benchmark::State &state)
{
    const int year = int(state.range(0));
    const SampleTaxpayer taxpayer = sample(0);
    qint64 totalMs = 0;
    int fetches = 0;
    for (auto _ : state) {
        Rig rig(*portal, 1.0, 1.0);
        FetchRequest request = requestFor(taxpayer, year);
        request.extraSeconds = 0;
        QElapsedTimer timer;
        timer.start();
        const FetchResult result = rig.fetch.run(request);
        totalMs += timer.elapsed();
        ++fetches;
        if (!result.reachedReading()) {
            state.SkipWithError(qPrintable(result.reason));
            break;
        }
    }
    if (fetches > 0) {
        state.counters["wall_ms"] = double(totalMs) / fetches;
        state.counters["pauses_ms"] = fixedPausesMs(year);
        state.counters["overhead_ms"] = double(totalMs) / fetches - fixedPausesMs(year);
    }
}

} // namespace

BENCHMARK(fetchOneYear)->Arg(2010)->Arg(2016)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    LocalPortal localPortal;
    if (!localPortal.start())
        return 1;
    portal = &localPortal;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
