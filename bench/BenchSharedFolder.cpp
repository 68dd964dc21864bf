// The shared-folder safety work that runs while the user types or opens a worksheet:
// taking and giving back a lock, and the recovery write of a worksheet of every year
// (the snapshot on the window's thread, the writing on its own). Goals on the
// development machine: each under 5 ms.
#include "records/FileLock.h"
#include "records/RecoveryFile.h"
#include "records/RecoveryWriter.h"
#include "worksheet/WorksheetLayout.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

RecoverySnapshot fullWorksheet()
{
    RecoverySnapshot snapshot;
    snapshot.worksheetFile = QStringLiteral("Tables/090000045_2026.grd");
    snapshot.afm = QStringLiteral("090000045");
    snapshot.name = QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΙΑΝΝΗΣ");
    snapshot.columns = WorksheetLayout::MaxColumnCount;
    snapshot.rows = WorksheetLayout::RowCount;
    for (int c = 0; c < snapshot.columns; ++c)
        for (int r = 0; r < snapshot.rows; ++r)
            snapshot.cells.append(QStringLiteral("%1.%2,00").arg(c * 1000 + r).arg(r % 10));
    E1Values values;
    for (int code = 101; code < 180; ++code)
        values.setValue(code, code * 100.5);
    for (int year = 2000; year <= 2025; ++year)
        snapshot.kept.keep(year, values, KeptE1Values::CommandLineSource);
    return snapshot;
}

void lockAndRelease(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("090000045_2026.grd"));
    for (auto _ : state) {
        if (!FileLock::acquire(file, false))
            state.SkipWithError("lock refused");
        FileLock::release(file);
    }
}
BENCHMARK(lockAndRelease)->Unit(benchmark::kMillisecond);

void inspectHeldLock(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("090000045_2026.grd"));
    HeldLock lock;
    (void)lock.acquire(file, false);
    for (auto _ : state)
        benchmark::DoNotOptimize(FileLock::inspect(file));
}
BENCHMARK(inspectHeldLock)->Unit(benchmark::kMillisecond);

// What the window's thread does at each tick: copying the cells.
void recoverySnapshot(benchmark::State &state)
{
    const RecoverySnapshot source = fullWorksheet();
    for (auto _ : state) {
        RecoverySnapshot copy;
        copy.cells.reserve(source.cells.size());
        for (const QString &cell : source.cells)
            copy.cells.append(cell);
        copy.kept = source.kept;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(recoverySnapshot)->Unit(benchmark::kMillisecond);

// What the writing thread does when the kept E1 values changed too (after a fetch):
// all of the JSON and the atomic write.
void recoveryWrite(benchmark::State &state)
{
    QTemporaryDir dir;
    const RecoverySnapshot snapshot = fullWorksheet();
    const QString file = RecoveryFile::newFileName(dir.path());
    for (auto _ : state) {
        if (!RecoveryFile::write(file, snapshot))
            state.SkipWithError("write failed");
    }
}
BENCHMARK(recoveryWrite)->Unit(benchmark::kMillisecond);

// A tick of the writer after a cell was typed: the snapshot, the hand-over to the
// writing thread, the JSON of the cells (the kept values' JSON is reused) and the
// atomic write, waited for.
void recoveryWriterTick(benchmark::State &state)
{
    QTemporaryDir dir;
    RecoverySnapshot snapshot = fullWorksheet();
    int typed = 0;
    RecoveryWriter writer(dir.path(), [&]() -> std::optional<RecoverySnapshot> {
        snapshot.cells[5] = QString::number(++typed);
        return snapshot;
    });
    writer.writeNow();
    writer.waitForWrites();
    for (auto _ : state) {
        writer.writeNow();
        writer.waitForWrites();
    }
}
// The CPU time counts both threads.
BENCHMARK(recoveryWriterTick)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
