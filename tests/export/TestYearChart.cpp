/*
 * Tests the year chart in three ways. First, it paints YearChartPainter onto an image and compares
 * the bar rectangles, pixel colours and year hit tests with yearFiguresOf. Second, it watches a
 * WorksheetWindow's YearChartPanel track recalculations and a change of the first year. Third, it
 * clicks a bar and expects the window to switch back to the grid tab, scrolled to that year.
 * fillYears only writes figures, so each test recalculates totals after calling it.
 */
#include "base/Amount.h"
#include "base/AppContext.h"
#include "support/QueuedDialogs.h"
#include "support/WorksheetGridFixture.h"
#include "worksheet/TextGrid.h"
#include "worksheet/Totals.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetLayout.h"
#include "worksheet/YearFigures.h"
#include "worksheet/print/YearChartPainter.h"
#include "worksheet/ui/WorksheetGridView.h"
#include "worksheet/ui/WorksheetWindow.h"
#include "worksheet/ui/YearChartPanel.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

using namespace WorksheetLayout;

namespace {

// Years firstYear..2025 with income and spending; the years divisible by five buy a
// property and spend more than they earn.
void fillYears(TextGrid &grid, int firstYear)
{
    for (int year = firstYear; year <= 2025; ++year) {
        const int c = taxpayerColumn(year);
        const int n = year - firstYear;
        grid.setCell(c, TaxedIncomeRow, formatAmount(24000 + 900 * n));
        grid.setCell(c + 1, TaxedIncomeRow, formatAmount(6000));
        grid.setCell(c, ResidenceRow, formatAmount(2150.75));
        grid.setCell(c, CarRow, formatAmount(3200 + 50 * n));
        // A 150000 purchase outweighs that year's income, so exactly the years divisible by five
        // become shortfalls, as checked in barsStandForTheFigures.
        if (year % 5 == 0)
            grid.setCell(c, PropertyPurchaseRow, formatAmount(150000));
    }
}

QColor colourAt(const QImage &image, QPointF point)
{
    // The point is rounded to the nearest pixel before it is read.
    return QColor(image.pixel(point.toPoint()));
}

} // namespace

// The chart of the years: painted bars against the figures, the year under a click,
// and the panel of the worksheet window that follows the worksheet.
class TestYearChart : public QObject
{
    Q_OBJECT

private slots:
    void barsStandForTheFigures()
    {
        TextGrid grid;
        fillEmptyWorksheet(grid, 2014);
        fillYears(grid, 2014);
        QVERIFY(recalculateTotals(grid));
        const QVector<YearFigures> figures = yearFiguresOf(grid);
        QImage image(1200, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        const QRectF area(10, 10, 1180, 380);
        // The font and a scale of 1.0. The same style goes to paint, barRects and yearAt, so their
        // layouts agree.
        YearChartPainter::Style style { QFont(QStringLiteral("DejaVu Sans"), 9), 1.0 };
        {
            QPainter painter(&image);
            YearChartPainter::paint(painter, area, figures, style);
        }
        // barRects returns two rectangles per year, income then expenses, so year index i owns
        // entries 2i and 2i + 1.
        const QVector<QRectF> bars = YearChartPainter::barRects(area, figures, style, &image);
        QCOMPARE(bars.size(), 2 * figures.size());
        // The first income bar's bottom edge gives the zero line that every bar must stand on.
        const double zero = bars[0].bottom();
        for (int index = 0; index < figures.size(); ++index) {
            const YearFigures &year = figures[index];
            const QRectF income = bars[2 * index];
            const QRectF expenses = bars[2 * index + 1];
            const QString where = QString::number(year.year);
            // Both from the zero line, as tall as their amounts.
            QCOMPARE(income.bottom(), zero);
            QCOMPARE(expenses.bottom(), zero);
            // Heights are proportional to amounts. For example, income of 30000 against expenses
            // of 20000 makes the income bar 1.5 times as tall.
            QVERIFY2(qAbs(income.height() / expenses.height() - year.income / year.expenses) < 0.01, qPrintable(where));
            // Within a year, the income bar lies left of the expenses bar.
            QVERIFY(income.right() <= expenses.left() + 0.01);
            QCOMPARE(colourAt(image, income.center()), YearChartPainter::IncomeColour);
            QCOMPARE(colourAt(image, expenses.center()),
                year.shortfall() ? YearChartPainter::ShortfallColour : YearChartPainter::ExpensesColour);
            QCOMPARE(year.shortfall(), year.year % 5 == 0);
            // A shortfall year stands on the warning band.
            const QPointF above(income.center().x(), area.top() + 40);
            QCOMPARE(colourAt(image, above) == YearChartPainter::ShortfallBand, year.shortfall());
            QCOMPARE(YearChartPainter::yearAt(area, figures, style, &image, income.center()), year.year);
            QCOMPARE(YearChartPainter::yearAt(area, figures, style, &image, expenses.center()), year.year);
        }
        // x = 2 is left of the area, which starts at 10, so no year is found there; with no
        // figures at all, no year is found anywhere.
        QVERIFY(!YearChartPainter::yearAt(area, figures, style, &image, QPointF(2, 200)));
        QVERIFY(!YearChartPainter::yearAt(area, {}, style, &image, area.center()));
    }

    void thePanelFollowsEveryRecalculation()
    {
        QueuedDialogs dialogs;
        AppContext context { dialogs };
        WorksheetWindow window { context };
        Worksheet &sheet = window.worksheet();
        fillYears(sheet.grid(), 2003);
        QVERIFY(sheet.recalculateTotals());
        YearChartPanel *chart = window.yearChart();
        QVERIFY(chart);
        // The panel's figures must equal a fresh reading of the grid after each recalculation.
        QCOMPARE(chart->figures(), yearFiguresOf(sheet.grid()));
        const double before = chart->figures().last().income;
        sheet.grid().setCell(taxpayerColumn(2025), TaxedIncomeRow, formatAmount(99999.99));
        QVERIFY(sheet.recalculateTotals());
        QCOMPARE(chart->figures(), yearFiguresOf(sheet.grid()));
        QVERIFY(chart->figures().last().income != before);
        // New year columns too.
        sheet.selectYearsFrom(2000);
        QCOMPARE(chart->figures().size(), 26);
        QCOMPARE(chart->figures().first().year, 2000);
    }

    void clickingAYearShowsItsColumns()
    {
        QueuedDialogs dialogs;
        AppContext context { dialogs };
        WorksheetWindow window { context };
        window.setWindowState(Qt::WindowNoState);
        window.resize(1366, 700);
        Worksheet &sheet = window.worksheet();
        sheet.selectYearsFrom(2000);
        fillYears(sheet.grid(), 2000);
        QVERIFY(sheet.recalculateTotals());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        YearChartPanel *chart = window.yearChart();
        // The chart's page of the window.
        QTabWidget *pages = nullptr;
        // Walks up the chart's parents to the tab widget that holds it.
        for (QWidget *up = chart->parentWidget(); up && !pages; up = up->parentWidget())
            pages = qobject_cast<QTabWidget *>(up);
        QVERIFY(pages);
        WorksheetGridView *grid = window.gridView();
        // A year counts as shown when its total income cell lies wholly inside the grid's visible
        // area.
        const auto shown = [grid](int year) {
            return grid->viewport()->rect().contains(grid->cellRect(taxpayerColumn(year), TotalIncomeRow));
        };
        QVERIFY(!shown(2001));
        pages->setCurrentWidget(chart);
        QVERIFY(chart->isVisible() && chart->height() > 200);
        const auto pointOf = [chart](int year) {
            // Scans across the chart's middle row for the first x that falls on the year; it
            // returns (-1, -1) if there is none.
            for (int x = 0; x < chart->width(); ++x) {
                const QPoint point(x, chart->height() / 2);
                if (chart->yearAt(point) == year)
                    return point;
            }
            return QPoint(-1, -1);
        };
        const QPoint at2001 = pointOf(2001);
        QVERIFY(at2001.x() >= 0);
        // Its tip tells the year's figures.
        const QString tip = chart->toolTipAt(at2001);
        QVERIFY2(tip.contains(QStringLiteral("2001")), qPrintable(tip));
        QVERIFY2(tip.contains(formatAmount(chart->figures().at(1).income)), qPrintable(tip));
        // A point in the chart's corner, outside every bar, has no tip.
        QVERIFY(chart->toolTipAt(QPoint(1, 1)).isEmpty());
        // For a person to look at: the window with its chart, in the build folder.
        const QString target = QCoreApplication::applicationDirPath() + QStringLiteral("/worksheet-chart.png");
        QVERIFY(window.grab().save(target));
        qInfo("window: %s", qPrintable(target));
        // A click on a year's bar must bring back the grid tab at index 0 and scroll horizontally
        // until that year's columns are in view.
        QTest::mouseClick(chart, Qt::LeftButton, Qt::NoModifier, at2001);
        QCOMPARE(pages->currentIndex(), 0);
        QVERIFY(grid->isVisible());
        QVERIFY(shown(2001));
        QVERIFY(grid->horizontalScrollBar()->value() > 0);
        pages->setCurrentWidget(chart);
        QTest::mouseClick(chart, Qt::LeftButton, Qt::NoModifier, pointOf(2025));
        QCOMPARE(pages->currentIndex(), 0);
        QVERIFY(shown(2025));
    }
};

QTEST_MAIN(TestYearChart)
#include "TestYearChart.moc"
