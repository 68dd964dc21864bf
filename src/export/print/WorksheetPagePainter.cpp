/*
 * Paints a SheetPlan on a paged device the way a spreadsheet prints it. WorksheetPages::pages
 * splits the plan into pages. For each page, fit measures the actual texts in device pixels and
 * shrinks the font until the columns and rows fit the paint area above the footer, so each page
 * can end up with its own font size. PagePainter then paints the shades, the gridlines and the
 * texts in that geometry. The footer with the page number is painted below each page.
 */
#include "export/print/WorksheetPagePainter.h"

#include "export/WorkbookExporter.h"
#include "export/print/WorksheetPages.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include <numeric>

namespace {

using WorksheetPages::ColumnsPerPage;
using WorksheetPages::Page;
using WorksheetPages::PrintedRows;
// How one page is laid out, in the device's pixels.
struct PageGeometry
{
    // Replaced by measure with the size it measured at.
    double fontPoints = WorksheetPagePainter::FontPoints;
    double padding = 0.0;
    double rowHeight = 0.0;
    QVector<double> columnWidths;

    double width() const { return std::accumulate(columnWidths.begin(), columnWidths.end(), 0.0); }
    // The height covers every printed row, header rows included.
    double height() const { return PrintedRows * rowHeight; }
};

// Line height over the font's own height, as a spreadsheet row of 8-point text.
constexpr double RowSpacing = 1.2;
// Blank inside a cell on each side, over the font's height.
constexpr double PaddingRatio = 0.25;
// An empty column is as wide as this text, as a spreadsheet's default column.
const QString DefaultColumnText = QStringLiteral("000000000");
// Gridline width in points, converted to device pixels through pixelsPerPoint.
constexpr double GridlinePoints = 0.5;
// Rounds of shrinking the font: its metrics are nearly linear in its size, so the
// second round almost always fits.
constexpr int FitRounds = 8;

// Logical dots per inch over 72 points per inch: a 1200-dpi device gives about 16.67 pixels per
// point.
double pixelsPerPoint(const QPaintDevice &device)
{
    return device.logicalDpiY() / 72.0;
}

QFont printFont(double points)
{
    QFont font(WorksheetPagePainter::fontFamily());
    font.setPointSizeF(points);
    // Unhinted outlines keep widths proportional to the size, which fitting relies on.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

// Half a line of space above the footer text keeps the footer clear of the table.
double footerHeight(QPaintDevice &device)
{
    return QFontMetricsF(printFont(WorksheetPagePainter::FooterFontPoints), &device).height() * 1.5;
}

// Each column is as wide as its widest non-empty cell plus padding on both sides, and a column
// with no text gets the default width. Merged header texts then widen the last column they cover.
// A merge over columns 2 to 4 totalling 150 pixels whose text needs 190 adds 40 to column 4.
PageGeometry measure(const Page &page, double points, QPaintDevice &device)
{
    const QFontMetricsF metrics(printFont(points), &device);
    PageGeometry geometry;
    geometry.fontPoints = points;
    geometry.padding = metrics.height() * PaddingRatio;
    geometry.rowHeight = metrics.height() * RowSpacing;
    const double padding = 2 * geometry.padding;
    geometry.columnWidths.fill(0.0, ColumnsPerPage);
    // cell.column indexes columnWidths directly, so it must lie in 0 to ColumnsPerPage − 1.
    for (const WorksheetPages::PrintedCell &cell : page.cells) {
        if (cell.text.isEmpty())
            continue;
        const double width = metrics.horizontalAdvance(cell.text) + padding;
        geometry.columnWidths[cell.column] = qMax(geometry.columnWidths[cell.column], width);
    }
    const double defaultWidth = metrics.horizontalAdvance(DefaultColumnText) + padding;
    for (double &width : geometry.columnWidths) {
        // Exact comparison holds because a column no text touched still has the 0.0 it was filled
        // with.
        if (width == 0.0)
            width = defaultWidth;
    }
    // A header text wider than its merged cells widens the last of them.
    for (const SheetPlan::Merge &merge : page.merges) {
        if (merge.text.isEmpty())
            continue;
        const double needed = metrics.horizontalAdvance(merge.text) + padding;
        const double span = std::accumulate(geometry.columnWidths.begin() + merge.firstColumn,
                                            geometry.columnWidths.begin() + merge.lastColumn + 1, 0.0);
        if (needed > span)
            geometry.columnWidths[merge.lastColumn] += needed - span;
    }
    return geometry;
}

// The largest font up to 8 points at which the page's texts fit the device's paint
// area above the footer.
PageGeometry fit(const Page &page, QPaintDevice &device)
{
    // Each round scales the font by the smaller of the width and height ratios, less 0.5% for
    // rounding. A page 1200 pixels wide on a 1000-pixel area gives a scale of 0.833, so 8 points
    // become about 6.63. The loop stops at the first geometry that fits or after FitRounds rounds.
    const double availableWidth = device.width();
    const double availableHeight = device.height() - footerHeight(device);
    PageGeometry geometry = measure(page, WorksheetPagePainter::FontPoints, device);
    for (int round = 0; round < FitRounds; ++round) {
        const double scale = qMin(availableWidth / geometry.width(), availableHeight / geometry.height());
        if (scale >= 1.0)
            break;
        geometry = measure(page, geometry.fontPoints * scale * 0.995, device);
    }
    return geometry;
}

// The grey levels come from WorkbookExporter's constants; Shade::None gives an invalid colour.
QColor shadeColour(SheetPlan::Shade shade)
{
    switch (shade) {
    case SheetPlan::Shade::Light:
        return QColor(WorkbookExporter::LightGrey, WorkbookExporter::LightGrey, WorkbookExporter::LightGrey);
    case SheetPlan::Shade::Dark:
        return QColor(WorkbookExporter::DarkGrey, WorkbookExporter::DarkGrey, WorkbookExporter::DarkGrey);
    case SheetPlan::Shade::None:
        break;
    }
    return QColor();
}

// Holds references to the painter and the geometry, so both must outlive it. m_left holds the left
// edge of each column plus the right edge of the last, starting at 0.
class PagePainter
{
public:
    PagePainter(QPainter &painter, const PageGeometry &geometry)
        : m_painter(painter)
        , m_geometry(geometry)
    {
        m_left.reserve(ColumnsPerPage + 1);
        double x = 0.0;
        for (double width : geometry.columnWidths) {
            m_left.append(x);
            x += width;
        }
        m_left.append(x);
    }

    // Shades first, gridlines over them, then merged header texts and cell texts on top; amounts
    // are right-aligned.
    void paint(const Page &page)
    {
        m_painter.setFont(printFont(m_geometry.fontPoints));
        for (const WorksheetPages::PrintedCell &cell : page.cells) {
            if (cell.shade != SheetPlan::Shade::None)
                m_painter.fillRect(cellRect(cell.row, cell.column, cell.column), shadeColour(cell.shade));
        }
        paintGridlines(page);
        m_painter.setPen(Qt::black);
        for (const SheetPlan::Merge &merge : page.merges) {
            if (!merge.text.isEmpty())
                drawText(cellRect(merge.row, merge.firstColumn, merge.lastColumn),
                         merge.centred ? Qt::AlignHCenter : Qt::AlignLeft, merge.text);
        }
        for (const WorksheetPages::PrintedCell &cell : page.cells) {
            if (!cell.text.isEmpty())
                drawText(cellRect(cell.row, cell.column, cell.column), cell.amount ? Qt::AlignRight : Qt::AlignLeft,
                         cell.text);
        }
    }

private:
    // Row 0 is at the top of the page. The rectangle spans firstColumn through lastColumn
    // inclusive, using the edge after lastColumn.
    QRectF cellRect(int row, int firstColumn, int lastColumn) const
    {
        return QRectF(m_left[firstColumn], row * m_geometry.rowHeight, m_left[lastColumn + 1] - m_left[firstColumn],
                      m_geometry.rowHeight);
    }

    void drawText(const QRectF &cell, Qt::Alignment alignment, const QString &text)
    {
        const QRectF inner = cell.adjusted(m_geometry.padding, 0, -m_geometry.padding, 0);
        m_painter.drawText(inner, int(alignment | Qt::AlignVCenter) | Qt::TextSingleLine | Qt::TextDontClip, text);
    }

    // The lines a spreadsheet prints: around each merged header cell and every cell
    // of the worksheet rows.
    void paintGridlines(const Page &page)
    {
        QPen pen(QColor(96, 96, 96));
        pen.setWidthF(GridlinePoints * pixelsPerPoint(*m_painter.device()));
        m_painter.setPen(pen);
        m_painter.setBrush(Qt::NoBrush);
        for (const SheetPlan::Merge &merge : page.merges)
            m_painter.drawRect(cellRect(merge.row, merge.firstColumn, merge.lastColumn));
        // Header rows get only the boxes around their merges; the full grid starts below them.
        const double top = SheetPlan::HeaderRows * m_geometry.rowHeight;
        const double bottom = PrintedRows * m_geometry.rowHeight;
        QVector<QLineF> lines;
        // Running to PrintedRows inclusive draws the line under the last row.
        for (int row = SheetPlan::HeaderRows; row <= PrintedRows; ++row)
            lines.append(QLineF(0.0, row * m_geometry.rowHeight, m_left.last(), row * m_geometry.rowHeight));
        for (double x : m_left)
            lines.append(QLineF(x, top, x, bottom));
        m_painter.drawLines(lines);
    }

    QPainter &m_painter;
    const PageGeometry &m_geometry;
    QVector<double> m_left;
};

} // namespace

namespace WorksheetPagePainter {

// The same MarginPoints on all four sides, given in points.
QPageLayout pageLayout()
{
    const double margin = WorkbookExporter::MarginPoints;
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(margin, margin, margin, margin),
                       QPageLayout::Point);
}

QString fontFamily()
{
    // Loaded from its file when it is there, so that the PDF does not depend on what
    // the font configuration offers in its place.
    static const QString family = [] {
        const QString file = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        if (QFile::exists(file)) {
            // addApplicationFont returns a negative id on failure, which leads to the family-name
            // fallback.
            const int id = QFontDatabase::addApplicationFont(file);
            const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
            if (!families.isEmpty())
                return families.first();
        }
        // Without the file, the font is asked for by name.
        return QStringLiteral("DejaVu Sans");
    }();
    return family;
}

QString footerText(int page, int count)
{
    // Pages count from 0 but print from 1: page 0 of 3 reads "Σελίδα 1 από 3".
    return QStringLiteral("Σελίδα %1 από %2").arg(page + 1).arg(count);
}

// The device starts at its first page, so newPage is called only before the second and later
// pages. The result is false when the painter cannot begin or a new page cannot be started;
// otherwise it is the result of ending the painter.
bool paint(const SheetPlan::Plan &plan, QPagedPaintDevice &device)
{
    const QVector<Page> pages = WorksheetPages::pages(plan);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QFont footerFont = printFont(FooterFontPoints);
    const double footer = footerHeight(device);
    for (int index = 0; index < pages.size(); ++index) {
        if (index > 0 && !device.newPage())
            return false;
        // Each page is fitted on its own, so font sizes can differ between pages.
        const PageGeometry geometry = fit(pages[index], device);
        PagePainter(painter, geometry).paint(pages[index]);
        painter.setFont(footerFont);
        painter.setPen(Qt::black);
        // The footer fills the band that fit keeps free at the bottom of the paint area, with its
        // text centred at the bottom of that band.
        painter.drawText(QRectF(0, device.height() - footer, device.width(), footer),
                         Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine | Qt::TextDontClip,
                         footerText(index, int(pages.size())));
    }
    return painter.end();
}

} // namespace WorksheetPagePainter
