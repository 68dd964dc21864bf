// The wall time of one year's fetch against the local portal with the real pauses,
// and how much of it is the program's own work beyond the fixed pauses (the goal is
// under one second per year). Then a client's batch with every page of the portal
// made 1 s slow: eight years fetched one by one at the fixed pace, the same eight in
// one batch at the fixed pace, and at the fast pace. The goals: the fast batch takes
// at most a quarter of the single fetches and at most 4 s a year; the fixed batch is
// no slower than the single fetches less the logins it saves.
#include "fetch/FetchFixture.h"

#include "portal/browser/BatchFetch.h"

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
    portal->state().clearSlowPages();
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

const QList<int> BatchYears{2023, 2016, 2014, 2013, 2010, 2005, 2004, 2003};

struct BatchTimes
{
    qint64 singlesMs = 0;
    qint64 loginsSavedMs = 0;
    qint64 fixedBatchMs = 0;
    qint64 fastBatchMs = 0;
};

BatchTimes batchTimes;

void resetPortal()
{
    portal->state().closeAllSessions();
    portal->state().clearLog();
}

// Eight single fetches at the fixed pace (each one its own login, as the buttons do).
void singlesAtFixedPace(benchmark::State &state)
{
    portal->setSlowPage(QString(), 1000);
    for (auto _ : state) {
        resetPortal();
        qint64 total = 0;
        qint64 logins = 0;
        for (const int year : BatchYears) {
            Rig rig(*portal, 1.0, 1.0);
            QElapsedTimer login;
            qint64 loginMs = 0;
            QObject::connect(&rig.fetch, &YearFetch::stepChanged, [&](FetchStep step) {
                if (step == FetchStep::Login)
                    login.start();
                else if (login.isValid() && loginMs == 0)
                    loginMs = login.elapsed();
            });
            FetchRequest request = requestFor(sample(0), year);
            request.extraSeconds = 0;
            QElapsedTimer timer;
            timer.start();
            const FetchResult result = rig.fetch.run(request);
            total += timer.elapsed();
            logins += loginMs;
            if (!result.reachedReading()) {
                state.SkipWithError(qPrintable(QStringLiteral("%1: %2").arg(year).arg(result.reason)));
                return;
            }
        }
        batchTimes.singlesMs = total;
        // Every login but the batch's own one is saved.
        batchTimes.loginsSavedMs = logins - logins / BatchYears.size();
    }
    state.counters["total_ms"] = double(batchTimes.singlesMs);
    state.counters["logins_saved_ms"] = double(batchTimes.loginsSavedMs);
}

void batchAtPace(benchmark::State &state)
{
    const FetchPace pace = FetchPace(state.range(0));
    portal->setSlowPage(QString(), 1000);
    qint64 elapsed = 0;
    for (auto _ : state) {
        resetPortal();
        Rig rig(*portal, 1.0, 1.0);
        rig.fetch.setPace(pace);
        BatchFetch batch(rig.fetch);
        FetchRequest request = requestFor(sample(0), 0);
        request.extraSeconds = 0;
        QElapsedTimer timer;
        timer.start();
        const BatchResult result = batch.run(request, BatchYears);
        elapsed = timer.elapsed();
        if (!result.allRead()) {
            state.SkipWithError(qPrintable(result.summary()));
            return;
        }
    }
    (pace == FetchPace::Fast ? batchTimes.fastBatchMs : batchTimes.fixedBatchMs) = elapsed;
    state.counters["total_ms"] = double(elapsed);
    state.counters["per_year_ms"] = double(elapsed) / BatchYears.size();
    if (batchTimes.singlesMs > 0) {
        // Fast: at most 0.25. Fixed: at most 1 (the singles less the logins saved).
        state.counters["ratio"] = pace == FetchPace::Fast
            ? double(elapsed) / double(batchTimes.singlesMs)
            : double(elapsed) / double(batchTimes.singlesMs - batchTimes.loginsSavedMs);
    }
}

} // namespace

BENCHMARK(singlesAtFixedPace)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(batchAtPace)->Arg(int(FetchPace::Fixed))->Arg(int(FetchPace::Fast))->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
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
