// The wall time of one year's fetch against the local portal with the real pauses,
// and how much of it is the program's own work beyond the fixed pauses (the goal is
// under one second per year). Then a client's batch with every page of the portal
// made 1 s slow: eight years fetched one by one at the fixed pace, the same eight in
// one batch at the fixed pace, and at the fast pace. The goals: the fast batch takes
// at most a quarter of the single fetches and at most 4 s a year; the fixed batch is
// no slower than the single fetches less the logins it saves. Last, the fast batch with
// its page loads counted beside its time, and how soon a Stop ends it.
#include "BenchPortal.h"

#include "portal/browser/BatchFetch.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QTimer>

#include <memory>

using namespace FetchFixture;

namespace {

using BenchPortal::portal;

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

const QList<int> BatchYears { 2023, 2016, 2014, 2013, 2010, 2005, 2004, 2003 };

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
            QObject::connect(&rig.fetch, &YearFetch::stepChanged, &rig.fetch, [&](FetchStep step) {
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

// One portal session at the fast pace against the local portal with every page 1 s
// slow: the batch of the eight years above, timed beside the page loads it needed (the
// pages set the floor: about 1 s a load). Goal: at most 3.3 s a year. Then a Stop
// clicked at points spread over such a batch: the time from the click to the end of the
// run. Goal: at most 0.3 s wherever it falls.
constexpr int SlowPageMs = 1000;

// A fast-pace rig against the portal with every page slow.
std::unique_ptr<Rig> fastRigOnSlowPortal()
{
    FetchFixture::resetPortal(*portal);
    portal->setSlowPage(QString(), SlowPageMs);
    auto rig = std::make_unique<Rig>(*portal, 1.0, 1.0);
    rig->fetch.setPace(FetchPace::Fast);
    return rig;
}

FetchRequest batchRequest()
{
    FetchRequest request = requestFor(sample(0), 0);
    request.extraSeconds = 0;
    return request;
}

// With KEROVAN_BENCH_TRACE set, the run's timeline on standard error: each step the
// fetch entered and each page the portal was asked for, in ms since the start, to
// show where the time beyond the page loads goes.
void traceSteps(Rig &rig, const qint64 &startMs)
{
    if (qEnvironmentVariableIsEmpty("KEROVAN_BENCH_TRACE"))
        return;
    QObject::connect(&rig.fetch, &YearFetch::stepChanged, &rig.fetch, [&startMs](FetchStep, const QString &text) {
        fprintf(stderr, "%6lld step %s\n", QDateTime::currentMSecsSinceEpoch() - startMs, qPrintable(text));
    });
}

void tracePages(qint64 startMs)
{
    if (qEnvironmentVariableIsEmpty("KEROVAN_BENCH_TRACE"))
        return;
    for (const PortalRequest &request : portal->state().requests())
        fprintf(stderr, "%6lld page %s %s?%s\n", request.receivedAtMs - startMs, qPrintable(request.method),
            qPrintable(request.path), qPrintable(request.query));
}

void fastBatchOfEightYears(benchmark::State &state)
{
    qint64 elapsed = 0;
    int loads = 0;
    for (auto _ : state) {
        const auto rig = fastRigOnSlowPortal();
        qint64 startMs = QDateTime::currentMSecsSinceEpoch();
        traceSteps(*rig, startMs);
        QElapsedTimer timer;
        timer.start();
        const BatchResult result = rig->batch.run(batchRequest(), BatchYears);
        elapsed = timer.elapsed();
        loads = BenchPortal::pageLoads();
        tracePages(startMs);
        if (!result.allRead()) {
            state.SkipWithError(qPrintable(result.summary()));
            return;
        }
    }
    state.counters["total_ms"] = double(elapsed);
    state.counters["per_year_ms"] = double(elapsed) / BatchYears.size();
    state.counters["page_loads"] = loads;
    // The program's own time: beyond the 1 s of each page load in turn.
    state.counters["ms_above_loads"] = double(elapsed - qint64(loads) * SlowPageMs);
}

// A Stop state.range(0) ms into the batch: the time until run() returns.
void stopEndsTheRun(benchmark::State &state)
{
    const int stopAfterMs = int(state.range(0));
    qint64 latency = 0;
    for (auto _ : state) {
        const auto rig = fastRigOnSlowPortal();
        QElapsedTimer sinceStop;
        QTimer::singleShot(stopAfterMs, &rig->batch, [&] {
            sinceStop.start();
            rig->batch.stop();
        });
        const BatchResult result = rig->batch.run(batchRequest(), BatchYears);
        latency = sinceStop.isValid() ? sinceStop.elapsed() : -1;
        if (!result.stopped) {
            state.SkipWithError("the batch ended before the Stop");
            return;
        }
    }
    state.counters["stop_to_end_ms"] = double(latency);
}

} // namespace

BENCHMARK(singlesAtFixedPace)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(batchAtPace)
    ->Arg(int(FetchPace::Fixed))
    ->Arg(int(FetchPace::Fast))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(fetchOneYear)->Arg(2010)->Arg(2016)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK(fastBatchOfEightYears)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
// Into the login (twice), a report, a print page, the 2005 chooser and late in the run.
BENCHMARK(stopEndsTheRun)
    ->Arg(700)
    ->Arg(3500)
    ->Arg(7300)
    ->Arg(13900)
    ->Arg(17300)
    ->Arg(22000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char *argv[])
{
    return BenchPortal::runBenchmarks(argc, argv);
}
