#include "BenchWorksheets.h"
#include "worksheet/Totals.h"
#include "worksheet/ui/YearChartPanel.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// The chart of the worksheet window, as large as on a full-HD screen, over the widest
// worksheet (71 columns).
struct ChartOnScreen
{
    ChartOnScreen()
    {
        fillFullWorksheet(grid);
        recalculateTotals(grid);
        panel.resize(1600, 260);
        panel.show();
        QApplication::processEvents();
    }

    // One typed amount and the recalculation after it, as the window makes them.
    void recalculate(int round)
    {
        grid.setCell(
            WorksheetLayout::taxpayerColumn(2010), WorksheetLayout::TaxedIncomeRow, formatAmount(10000.0 + round));
        recalculateTotals(grid);
    }

    TextGrid grid;
    YearChartPanel panel { grid };
};

// From a finished recalculation to the chart painted anew: under 20 ms.
void BM_ChartRedrawnAfterRecalculationOf71Columns(benchmark::State &state)
{
    ChartOnScreen chart;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        chart.recalculate(++round);
        state.ResumeTiming();
        chart.panel.repaint();
    }
}
BENCHMARK(BM_ChartRedrawnAfterRecalculationOf71Columns)->Unit(benchmark::kMillisecond);

// The recalculation and the redraw together, for comparison.
void BM_RecalculationAndChartOf71Columns(benchmark::State &state)
{
    ChartOnScreen chart;
    int round = 0;
    for (auto _ : state) {
        chart.recalculate(++round);
        chart.panel.repaint();
    }
}
BENCHMARK(BM_RecalculationAndChartOf71Columns)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    // The panel is painted off screen; nothing is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
