#include "base/Amount.h"
#include "export/CsvExporter.h"
#include "export/WorkbookExporter.h"
#include "export/print/WorksheetPdf.h"
#include "support/WorksheetGridFixture.h"
#include "worksheet/TextGrid.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The widest worksheet: years 1991..2025, 71 columns, every amount cell filled.
void fillFullWorksheet(TextGrid &grid)
{
    fillEmptyWorksheet(grid, 1991);
    for (int column = 1; column < grid.colCount(); ++column)
        for (int row = 3; row < 34; ++row)
            grid.setCell(column, row, formatAmount(column * 1000.0 + row * 12.34));
}

const ExportHeader Header { QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΙΩΡΓΟΣ"), QStringLiteral("123456789") };

void BM_WorkbookOf71Columns(benchmark::State &state)
{
    TextGrid grid;
    fillFullWorksheet(grid);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("bench.xlsx"));
    for (auto _ : state) {
        const Status status = WorkbookExporter::save(grid, Header, name);
        if (!status)
            state.SkipWithError(qPrintable(status.message()));
    }
}
BENCHMARK(BM_WorkbookOf71Columns)->Unit(benchmark::kMillisecond);

void BM_CsvOf71Columns(benchmark::State &state)
{
    TextGrid grid;
    fillFullWorksheet(grid);
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        benchmark::DoNotOptimize(CsvExporter::write(grid, Header, &buffer));
    }
}
BENCHMARK(BM_CsvOf71Columns)->Unit(benchmark::kMillisecond);

// The report of the widest worksheet as a PDF written to a file: under 300 ms.
void BM_PdfOf71Columns(benchmark::State &state)
{
    TextGrid grid;
    fillFullWorksheet(grid);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("bench.pdf"));
    ReportDetails details;
    details.taxpayer = Header;
    for (auto _ : state) {
        const Status status = WorksheetPdf::save(grid, details, name);
        if (!status)
            state.SkipWithError(qPrintable(status.message()));
    }
}
BENCHMARK(BM_PdfOf71Columns)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    // The PDF's fonts need a GUI application; nothing is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
