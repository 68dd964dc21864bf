/*
 * Qt Test suite that shows a real WorksheetWindow, grabs its grid view into an image and inspects
 * the pixels. darkColumns reduces a rectangle to the x positions holding text, and clusters joins
 * those into runs, so one label reads as one run. The tests check background greys, wider bold
 * text, a single year label centred over each taxpayer/spouse pair, tick boxes, caption and
 * heading panes that stay put while the amounts scroll, and wheel events passed from the captions
 * pane. Each test must QVERIFY(f.ready()) before rendering, because the window has to be exposed
 * first.
 */
#include "app/ui/WorksheetWindowCommands.h"
#include "base/AppContext.h"
#include "support/QueuedDialogs.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetLayout.h"
#include "worksheet/ui/WorksheetCellPainter.h"
#include "worksheet/ui/WorksheetGridView.h"
#include "worksheet/ui/WorksheetWindow.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

using namespace WorksheetLayout;

// The worksheet grid rendered into an image: backgrounds, the year labels, the tick
// boxes, and the frozen captions and headings while the amounts scroll.
class TestWorksheetGridDrawing : public QObject
{
    Q_OBJECT

private:
    // The member order is the build order: dialogs, then the context, then the window, then the
    // command attachment, then the view and grid read from that window.
    struct Fixture
    {
        // The body runs after every member is built. A normal state stops a maximised window from
        // overriding the fixed size, which keeps the layout the same between runs.
        Fixture()
        {
            window.setWindowState(Qt::WindowNoState);
            window.resize(1366, 700);
            window.show();
        }
        bool ready() { return QTest::qWaitForWindowExposed(&window); }
        // grab paints the view widget as it stands, frozen panes included.
        QImage render() const { return view->grab().toImage(); }

        QueuedDialogs dialogs;
        AppContext context { dialogs };
        WorksheetWindow window { context };
        // The commands are attached as the window is made, before any test touches it.
        const bool commandsAttached = (attachWorksheetCommands(window), true);
        WorksheetGridView *view = window.gridView();
        TextGrid &grid = window.worksheet().grid();
    };

    // Below 110 counts as text. The backgrounds checked elsewhere (200, 230, 255) stay well above
    // it.
    static bool isDark(QRgb pixel) { return qGray(pixel) < 110; }

    // Columns of the image, between left and right, that hold dark (text) pixels in
    // the rows of the rectangle.
    static QList<int> darkColumns(const QImage &image, const QRect &area)
    {
        // The loop stops a column at its first dark pixel, so each x appears at most once and the
        // list stays in ascending order.
        QList<int> columns;
        for (int x = area.left(); x <= area.right(); ++x)
            for (int y = area.top(); y <= area.bottom(); ++y)
                if (isDark(image.pixel(x, y))) {
                    columns.append(x);
                    break;
                }
        return columns;
    }

    // Runs of dark columns separated by gaps wider than a letter space.
    static QList<QPair<int, int>> clusters(const QList<int> &columns, int gap = 5)
    {
        // The columns must be ascending. Each one joins the last run when within gap of its end.
        // Example: 10, 12, 20 with gap 5 gives (10, 12) and (20, 20).
        QList<QPair<int, int>> runs;
        for (int x : columns) {
            if (!runs.isEmpty() && x - runs.last().second <= gap)
                runs.last().second = x;
            else
                runs.append({ x, x });
        }
        return runs;
    }

    // A pixel of the cell's background, away from its text and grid lines.
    static QRgb backgroundPixel(const QImage &image, const QRect &cell, bool textOnRight)
    {
        // The sample is taken three pixels in from the side away from the text and one pixel above
        // the bottom, clear of the grid lines.
        const QPoint at
            = textOnRight ? QPoint(cell.left() + 3, cell.bottom() - 1) : QPoint(cell.right() - 3, cell.bottom() - 1);
        return image.pixel(at);
    }

private slots:
    void backgrounds_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("grey");
        QTest::newRow("caption") << 0 << int(TaxedIncomeRow) << 230;
        QTest::newRow("caption, spacer row") << 0 << 2 << 230;
        QTest::newRow("caption of total income") << 0 << int(TotalIncomeRow) << 200;
        QTest::newRow("caption of final balance") << 0 << int(FinalBalanceRow) << 200;
        QTest::newRow("corner") << 0 << int(YearHeadingRow) << 200;
        QTest::newRow("caption of row 1") << 0 << int(PersonHeadingRow) << 230;
        QTest::newRow("year heading, taxpayer") << 3 << int(YearHeadingRow) << 200;
        QTest::newRow("year heading, spouse") << 4 << int(YearHeadingRow) << 200;
        QTest::newRow("person heading") << 3 << int(PersonHeadingRow) << 255;
        QTest::newRow("amount") << 3 << int(TaxedIncomeRow) << 255;
        QTest::newRow("total income") << 5 << int(TotalIncomeRow) << 200;
        QTest::newRow("total presumptions") << 6 << int(TotalPresumptionsRow) << 200;
        QTest::newRow("consumption used") << 7 << int(UsedCapitalConsumptionRow) << 200;
        QTest::newRow("final balance") << 8 << int(FinalBalanceRow) << 200;
        QTest::newRow("declared consumption") << 7 << int(DeclaredCapitalConsumptionRow) << 255;
        QTest::newRow("last row") << 9 << 39 << 255;
    }

    // showCell scrolls the cell into view before the grab. The contains check makes sure it was
    // not clipped. Columns past 0 hold right-aligned text, so they are sampled on the left.
    void backgrounds()
    {
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(int, grey);
        Fixture f;
        QVERIFY(f.ready());
        f.view->showCell(column, row);
        const QImage image = f.render();
        const QRect cell = f.view->cellRectInView(column, row);
        QVERIFY(f.view->rect().contains(cell));
        QCOMPARE(QColor(backgroundPixel(image, cell, column > 0)), QColor(grey, grey, grey));
    }

    void emphasisedRowsAreBold()
    {
        Fixture f;
        QVERIFY(f.ready());
        // The same amount drawn in an emphasised and a plain row: the bold one is wider.
        f.grid.setCell(3, TotalIncomeRow, QStringLiteral("888.888,88"));
        f.grid.setCell(3, OtherIncomeRow, QStringLiteral("888.888,88"));
        const QImage image = f.render();
        // The adjustment drops the top and bottom pixel rows and the rightmost column, where grid
        // lines are drawn.
        const QList<int> bold = darkColumns(image, f.view->cellRectInView(3, TotalIncomeRow).adjusted(0, 1, -1, -1));
        const QList<int> plain = darkColumns(image, f.view->cellRectInView(3, OtherIncomeRow).adjusted(0, 1, -1, -1));
        QVERIFY(!plain.isEmpty());
        QVERIFY2(bold.last() - bold.first() > plain.last() - plain.first(),
            qPrintable(QStringLiteral("%1 vs %2").arg(bold.last() - bold.first()).arg(plain.last() - plain.first())));
        // Both right-aligned with a one pixel margin before the grid line.
        const QRect cell = f.view->cellRectInView(3, OtherIncomeRow);
        // The last text pixel lies within three pixels of the cell's right edge and never on it.
        QVERIFY(plain.last() >= cell.right() - 3 && plain.last() < cell.right());
    }

    // The loop covers 2025 down to 2003. It re-renders only when the spouse column has scrolled
    // out of sight. The label's expected width is measured in the view's font made bold, allowing
    // three pixels for width and two for centring.
    void eachYearIsLabelledOnceOverItsPair()
    {
        Fixture f;
        QVERIFY(f.ready());
        QImage image = f.render();
        QFont bold = f.view->font();
        bold.setBold(true);
        const int labelWidth = QFontMetrics(bold).horizontalAdvance(QStringLiteral("2025"));
        int checked = 0;
        for (int year = 2025; year >= 2003; --year) {
            if (!f.view->rect().contains(f.view->cellRectInView(spouseColumn(year), YearHeadingRow))) {
                f.view->showCell(spouseColumn(year), YearHeadingRow);
                image = f.render();
            }
            const QRect taxpayer = f.view->cellRectInView(taxpayerColumn(year), YearHeadingRow);
            const QRect spouse = f.view->cellRectInView(spouseColumn(year), YearHeadingRow);
            // Wholly in sight: right of the caption column, inside the view.
            QVERIFY(taxpayer.left() > f.view->cellRectInView(0, YearHeadingRow).right());
            QVERIFY(f.view->rect().contains(spouse));
            const QRect pair(taxpayer.topLeft(), spouse.bottomRight());
            const auto runs = clusters(darkColumns(image, pair.adjusted(1, 1, -1, -1)));
            QCOMPARE(runs.size(), 1);
            const int boundary = spouse.left();
            // One label straddling the line between the two columns, centred on it.
            QVERIFY2(
                runs.first().first < boundary && runs.first().second > boundary, qPrintable(QString::number(year)));
            // This is the integer midpoint of the run, compared with the boundary between the two
            // columns.
            QVERIFY(qAbs((runs.first().first + runs.first().second) / 2 - boundary) <= 2);
            QVERIFY(qAbs(runs.first().second - runs.first().first + 1 - labelWidth) <= 3);
            ++checked;
        }
        // The count confirms that all 2025 − 2003 + 1 = 23 years were checked.
        QCOMPARE(checked, 23);
    }

    // The two cells are rendered separately into a red-filled image, as two separate repaints
    // would be. The label must still come out as one run across the boundary.
    void theLabelStaysWholeWhenOneCellIsRedrawn()
    {
        Fixture f;
        QVERIFY(f.ready());
        // A change in the taxpayer cell alone repaints that cell alone.
        f.grid.setCell(taxpayerColumn(2024), YearHeadingRow, QStringLiteral("_2024_"));
        QTableView *pane = f.view->paneShowing(taxpayerColumn(2024), YearHeadingRow);
        const QRect taxpayer = f.view->cellRect(taxpayerColumn(2024), YearHeadingRow);
        const QRect spouse = f.view->cellRect(spouseColumn(2024), YearHeadingRow);
        QImage image(pane->viewport()->size(), QImage::Format_RGB32);
        image.fill(Qt::red);
        pane->viewport()->render(&image, taxpayer.topLeft(), QRegion(taxpayer), QWidget::DrawChildren);
        pane->viewport()->render(&image, spouse.topLeft(), QRegion(spouse), QWidget::DrawChildren);
        const auto whole
            = clusters(darkColumns(image, QRect(taxpayer.topLeft(), spouse.bottomRight()).adjusted(1, 1, -1, -1)));
        QCOMPARE(whole.size(), 1);
        QVERIFY(whole.first().first < spouse.left() && whole.first().second > spouse.left());
    }

    void spouseHeadingsShowTheMarriedTickBox()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.grid.setCell(spouseColumn(2024), PersonHeadingRow, MarriedSpouseHeading);
        const QImage image = f.render();
        // The tick box rectangle is clipped to its cell, so pixels outside it are never counted.
        const auto boxArea = [&](int column) {
            return WorksheetCellPainter::tickBoxRect(f.view->cellRectInView(column, PersonHeadingRow))
                .intersected(f.view->cellRectInView(column, PersonHeadingRow));
        };
        const auto darkCount = [&](const QRect &area) {
            int n = 0;
            for (int x = area.left(); x <= area.right(); ++x)
                for (int y = area.top(); y <= area.bottom(); ++y)
                    n += isDark(image.pixel(x, y)) ? 1 : 0;
            return n;
        };
        const int ticked = darkCount(boxArea(spouseColumn(2024)));
        const int empty = darkCount(boxArea(spouseColumn(2025)));
        // On a taxpayer heading, the same area, trimmed by four pixels on the left and two at the
        // top, must hold no dark pixel at all.
        const int none = darkCount(boxArea(taxpayerColumn(2025)).adjusted(4, 2, 0, 0));
        QVERIFY2(empty > 20, qPrintable(QString::number(empty)));
        QVERIFY2(ticked > empty + 5, qPrintable(QStringLiteral("%1 %2").arg(ticked).arg(empty)));
        QCOMPARE(none, 0);
        // The marker itself is not drawn.
        const QImage ticks = WorksheetCellPainter::tickBox(true);
        QCOMPARE(ticks.size(), QSize(19, 13));
        QCOMPARE(qAlpha(ticks.pixel(0, 0)), 0);
    }

    void captionsAndHeadingsStayWhileScrolling()
    {
        Fixture f;
        QVERIFY(f.ready());
        // 26 years: 2000..2025.
        auto *cb2000 = f.window.findChild<QWidget *>(QStringLiteral("cb2000"));
        // Clicking cb2000 rebuilds the grid with years from 2000, so the column count must match
        // columnCountFor(2000).
        QTest::mouseClick(cb2000, Qt::LeftButton);
        QCOMPARE(f.grid.colCount(), columnCountFor(2000));

        const QRect caption = f.view->cellRectInView(0, TaxedIncomeRow);
        const QRect heading = f.view->cellRectInView(1, PersonHeadingRow);
        f.view->horizontalScrollBar()->setValue(f.view->horizontalScrollBar()->maximum());
        f.view->verticalScrollBar()->setValue(f.view->verticalScrollBar()->maximum());
        QVERIFY(f.view->horizontalScrollBar()->value() > 1000);
        QVERIFY(f.view->verticalScrollBar()->value() > 0);
        // Pending events are processed so the frozen panes can follow the new scroll positions
        // before anything is measured.
        QCoreApplication::processEvents();

        // The caption column keeps its place across, the heading rows their place down.
        QCOMPARE(f.view->cellRectInView(0, TaxedIncomeRow).left(), caption.left());
        // At the top, the corner caption cell sits level with the year headings.
        QCOMPARE(f.view->cellRectInView(0, YearHeadingRow).top(), f.view->cellRectInView(3, YearHeadingRow).top());
        QVERIFY(f.view->cellRectInView(1, PersonHeadingRow).left() < heading.left());
        QCOMPARE(f.view->cellRectInView(1, PersonHeadingRow).top(), heading.top());
        // The frozen parts line up with the amounts they describe.
        for (int row : { int(FinalBalanceRow), 39 })
            QCOMPARE(f.view->cellRectInView(0, row).top(), f.view->cellRectInView(spouseColumn(2000), row).top());
        for (int column : { taxpayerColumn(2000), spouseColumn(2000), taxpayerColumn(2003) })
            QCOMPARE(f.view->cellRectInView(column, PersonHeadingRow).left(),
                f.view->cellRectInView(column, FinalBalanceRow).left());

        // What shows: the caption column and the year 2000 heading, over the amounts.
        const QImage image = f.render();
        const QRect pair(f.view->cellRectInView(taxpayerColumn(2000), YearHeadingRow).topLeft(),
            f.view->cellRectInView(spouseColumn(2000), YearHeadingRow).bottomRight());
        QVERIFY(f.view->rect().contains(pair));
        QCOMPARE(clusters(darkColumns(image, pair.adjusted(1, 1, -1, -1))).size(), 1);
        const QRect finalCaption = f.view->cellRectInView(0, FinalBalanceRow);
        QVERIFY(f.view->rect().contains(finalCaption));
        QCOMPARE(QColor(backgroundPixel(image, finalCaption, false)), QColor(200, 200, 200));
        QVERIFY(!darkColumns(image, finalCaption.adjusted(1, 1, -1, -1)).isEmpty());
    }

    // Shrinking the window ensures a vertical scroll range. A delta of −120 is one wheel notch
    // downward, sent to the captions pane rather than the amounts.
    void wheelOverTheCaptionsScrollsTheAmounts()
    {
        Fixture f;
        QVERIFY(f.ready());
        f.window.resize(1000, 420);
        QCoreApplication::processEvents();
        QVERIFY(f.view->verticalScrollBar()->maximum() > 0);
        QTableView *captions = f.view->paneShowing(0, TaxedIncomeRow);
        const QPoint at = f.view->cellRect(0, TaxedIncomeRow).center();
        QWheelEvent wheel(at, captions->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(captions->viewport(), &wheel);
        QVERIFY(f.view->verticalScrollBar()->value() > 0);
        // After the wheel scroll, the caption of the final balance row stays level with its
        // amounts.
        QCOMPARE(f.view->cellRectInView(0, FinalBalanceRow).top(), f.view->cellRectInView(1, FinalBalanceRow).top());
    }
};

// Widgets are shown here, so a full QApplication is needed.
QTEST_MAIN(TestWorksheetGridDrawing)
#include "TestWorksheetGridDrawing.moc"
