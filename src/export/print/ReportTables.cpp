/*
 * Lays out the report's tables on a ReportFlow, measuring text with the flow's fonts at BodyPoints
 * and scaling point constants by flow.pt(). addTable sizes each column from its heading and cells,
 * then walks the rows down the flow; each row hands its painting to flow.draw as a closure holding
 * copies of the top and height it was given. addYearTables splits the worksheet's year columns
 * into pages of equal count and paints each page's whole grid in one closure. yearTableWidths is
 * computed both by yearsPerPage and inside addYearTables, so the page count and the painted widths
 * come from the same numbers. plainCaption turns letter-spaced worksheet captions into ordinary
 * words.
 */
#include "export/print/ReportTables.h"

#include "export/print/ReportFlow.h"
#include "export/print/ReportPainter.h"
#include "worksheet/TextGrid.h"
#include "worksheet/WorksheetLayout.h"

#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <numeric>

using namespace WorksheetLayout;

namespace ReportTables {

namespace {

// Blank inside a cell on each side, and a row's height over its text's, in points.
constexpr double Padding = 3.0;
// A row is this many font line heights tall: a 12-pixel line gives a 15.6-pixel row.
constexpr double RowSpacing = 1.3;
// Width of every table line in points, turned into device units by flow.pt() in gridPen.
constexpr double GridPoints = 0.5;
// The caption column of the year tables takes at most this share of the body.
constexpr double CaptionShare = 0.42;
const QColor HeadingShade(200, 200, 200);
const QColor TotalShade(230, 230, 230);
const QColor GridColour(96, 96, 96);
// The year tables print worksheet rows FirstPrintedRow through LastPrintedRow inclusive, below two
// heading rows of their own.
constexpr int FirstPrintedRow = TaxedIncomeRow;
constexpr int LastPrintedRow = FinalBalanceRow;

// Scaling by flow.pt() keeps the line half a point wide whatever the device's resolution.
QPen gridPen(const ReportFlow &flow)
{
    QPen pen(GridColour);
    pen.setWidthF(GridPoints * flow.pt());
    return pen;
}

// The text is inset by padding on the left and right and centred vertically; TextDontClip lets
// text longer than the cell run past its edges rather than be cut.
void drawCell(QPainter &painter, const QRectF &cell, double padding, Qt::Alignment alignment, const QString &text,
    int flags = Qt::TextSingleLine)
{
    painter.drawText(
        cell.adjusted(padding, 0, -padding, 0), int(alignment | Qt::AlignVCenter) | flags | Qt::TextDontClip, text);
}

// The bounding rectangle is effectively unlimited in height, so the result is the full height the
// text needs when wrapped at that width on the flow's device.
double wrappedHeight(const ReportFlow &flow, const QFont &font, double width, const QString &text)
{
    const QFontMetricsF metrics(font, &flow.device());
    return metrics.boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, text).height();
}

// Both widths are in device units and already include the padding on both sides.
struct YearTableWidths
{
    double caption = 0.0;
    double amount = 0.0;
};

// The caption column as wide as its widest caption (up to its share of the body), every
// year column as wide as the widest amount or person heading.
YearTableWidths yearTableWidths(const ReportFlow &flow, const TextGrid &worksheet)
{
    const QFont regular = flow.font(ReportPainter::BodyPoints);
    const QFont bold = flow.font(ReportPainter::BodyPoints, true);
    const double padding = 2 * Padding * flow.pt();
    YearTableWidths widths;
    for (int row = FirstPrintedRow; row <= LastPrintedRow; ++row)
        widths.caption = qMax(widths.caption,
            flow.textWidth(isEmphasisedRow(row) ? bold : regular, plainCaption(worksheet.cell(0, row))));
    // The cap keeps the amount columns room: with a 780-unit body the caption column stops at
    // 327.6 units, and longer captions are elided when painted.
    widths.caption = qMin(widths.caption + padding, flow.body().width() * CaptionShare);
    // The floor makes a column at least as wide as the bold person heading and a six-digit sample
    // amount, even when no cell is that wide.
    widths.amount = qMax(flow.textWidth(bold, TaxpayerHeading), flow.textWidth(regular, QStringLiteral("000.000,00")));
    // Column 0 holds the captions; every other column is measured, in bold on emphasised rows.
    for (int column = 1; column < worksheet.colCount(); ++column)
        for (int row = FirstPrintedRow; row <= LastPrintedRow; ++row)
            widths.amount = qMax(
                widths.amount, flow.textWidth(isEmphasisedRow(row) ? bold : regular, worksheet.cell(column, row)));
    widths.amount += padding;
    return widths;
}

} // namespace

// The caption is split on runs of two or more blanks. When every piece is single characters
// separated by single spaces, those spaces are dropped and the pieces are joined with one space.
// "Σ ύ ν ο λ α   Ε ι σ ο δ η μ ά τ ω ν" becomes "Σύνολα Εισοδημάτων". A caption such as "Σύνολα
// Εισοδημάτων" fails the match and comes back only trimmed.
QString plainCaption(const QString &caption)
{
    static const QRegularExpression wordGap(QStringLiteral("\\s{2,}"));
    static const QRegularExpression spacedLetters(QStringLiteral("^(\\S )+\\S$"));
    const QString trimmed = caption.trimmed();
    const QStringList words = trimmed.split(wordGap, Qt::SkipEmptyParts);
    // An empty or all-blank caption has no pieces and returns as the empty trimmed string.
    if (words.size() < 1 || !std::all_of(words.begin(), words.end(), [](const QString &word) {
            return spacedLetters.match(word).hasMatch();
        }))
        return trimmed;
    QStringList joined;
    // A dash between spaced words stays a dash between words.
    for (const QString &word : words)
        joined << word.split(QStringLiteral(" - "))
                      .replaceInStrings(QStringLiteral(" "), QString())
                      .join(QStringLiteral(" - "));
    return joined.join(QLatin1Char(' '));
}

// Widths are set in two passes. First, each column takes its bold heading width plus padding, and
// a non-wrapping column grows to its widest cell. Then a wrapping column takes the body width
// minus the other columns, but never less than its heading. With a 700-unit body, fixed columns of
// 200 and 150 and a wrapping heading of 80, the wrapping column gets max(80, 700 − 350) = 350.
void addTable(ReportFlow &flow, const QVector<Column> &columns, const QVector<Row> &rows)
{
    const QFont regular = flow.font(ReportPainter::BodyPoints);
    const QFont bold = flow.font(ReportPainter::BodyPoints, true);
    const double padding = Padding * flow.pt();
    QVector<double> widths(columns.size(), 0.0);
    for (int column = 0; column < columns.size(); ++column) {
        widths[column] = flow.textWidth(bold, columns[column].heading) + 2 * padding;
        if (columns[column].wraps)
            continue;
        for (const Row &row : rows)
            widths[column] = qMax(
                widths[column], flow.textWidth(row.bold ? bold : regular, row.cells.value(column)) + 2 * padding);
    }
    const double fixed = std::accumulate(widths.begin(), widths.end(), 0.0);
    for (int column = 0; column < columns.size(); ++column) {
        if (columns[column].wraps)
            widths[column] = qMax(widths[column], flow.body().width() - (fixed - widths[column]));
    }
    const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
    // A table narrower than the body is centred; a wider one starts at the body's left edge.
    const double left = flow.body().left() + qMax(0.0, (flow.body().width() - total) / 2);
    // lefts holds one more edge than there are columns, the last being the table's right edge.
    QVector<double> lefts { left };
    for (double width : widths)
        lefts.append(lefts.last() + width);
    const double lineHeight = flow.lineHeight(regular) * RowSpacing;
    const QPen pen = gridPen(flow);

    // A row is one line tall unless a wrapping cell needs more. Adding the gap between lineHeight
    // and the font's own line height keeps the same space around wrapped text as around a single
    // line. Heading rows never wrap, so they stay one line tall. The top is read only after
    // needRoom, so the closure gets whatever position needRoom leaves.
    const auto addRow = [&](const Row &row, bool heading) {
        double height = lineHeight;
        const QFont &font = heading || row.bold ? bold : regular;
        for (int column = 0; column < columns.size(); ++column) {
            if (columns[column].wraps && !heading)
                height = qMax(height,
                    wrappedHeight(flow, font, widths[column] - 2 * padding, row.cells.value(column))
                        + (lineHeight - flow.lineHeight(font)));
        }
        flow.needRoom(height);
        const double top = flow.y();
        // The closure copies the row, geometry and fonts, so it does not refer to this call's
        // locals when it runs.
        flow.draw([=](QPainter &painter) {
            const QRectF whole(lefts.first(), top, lefts.last() - lefts.first(), height);
            // Fills come first so that the grid and text drawn afterwards lie on top of them.
            if (heading)
                painter.fillRect(whole, HeadingShade);
            else if (row.background.isValid())
                painter.fillRect(whole, row.background);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            for (int column = 0; column < columns.size(); ++column)
                painter.drawRect(QRectF(lefts[column], top, widths[column], height));
            painter.setFont(font);
            // Heading text is always black; other rows use their own ink.
            painter.setPen(heading ? QColor(Qt::black) : row.ink);
            for (int column = 0; column < columns.size(); ++column) {
                const QRectF cell(lefts[column], top, widths[column], height);
                const bool wraps = columns[column].wraps && !heading;
                drawCell(painter, cell, padding, heading ? Qt::AlignHCenter : columns[column].alignment,
                    row.cells.value(column), wraps ? int(Qt::TextWordWrap) : int(Qt::TextSingleLine));
            }
        });
        flow.advance(height);
    };

    // The heading row is painted bold and centred from the column headings, and is reused whenever
    // the table breaks onto a new page.
    Row heading;
    for (const Column &column : columns)
        heading.cells << column.heading;
    // Asking for two lines keeps the heading row from being left alone at the foot of a page.
    flow.needRoom(2 * lineHeight);
    addRow(heading, true);
    for (const Row &row : rows) {
        // A row that moves to a new page gets the heading row above it again.
        if (flow.y() + lineHeight > flow.body().bottom()) {
            flow.newPage();
            addRow(heading, true);
        }
        addRow(row, false);
    }
}

// Each year takes two amount columns, for the taxpayer and the spouse. With a 780-unit body, a
// 250-unit caption and 70-unit amounts, (780 − 250) / 140 gives 3 years. The result is at least 1
// even when nothing fits.
int yearsPerPage(const ReportFlow &flow, const TextGrid &worksheet)
{
    const YearTableWidths widths = yearTableWidths(flow, worksheet);
    return qMax(1, int((flow.body().width() - widths.caption) / (2 * widths.amount)));
}

void addYearTables(ReportFlow &flow, const TextGrid &worksheet)
{
    // Column 0 holds the captions and each year two columns after it; an odd trailing column is
    // dropped by the integer division.
    const int years = (worksheet.colCount() - 1) / 2;
    if (years <= 0)
        return;
    const QFont regular = flow.font(ReportPainter::BodyPoints);
    const QFont bold = flow.font(ReportPainter::BodyPoints, true);
    const double padding = Padding * flow.pt();
    const int perPage = yearsPerPage(flow, worksheet);
    // Ceiling divisions spread the years evenly: 5 years at 4 per page give 2 pages of 3 and 2
    // rather than 4 and 1.
    const int pages = (years + perPage - 1) / perPage;
    // The same count on every page but the last, which takes what is left.
    const int onPage = (years + pages - 1) / pages;

    const YearTableWidths widths = yearTableWidths(flow, worksheet);
    const double captionWidth = widths.caption;
    const double amountWidth = widths.amount;

    const double rowHeight = flow.lineHeight(regular) * RowSpacing;
    const int tableRows = 2 + (LastPrintedRow - FirstPrintedRow + 1);
    const QPen pen = gridPen(flow);
    for (int first = 0; first < years; first += onPage) {
        const int count = qMin(onPage, years - first);
        // Every year table opens a new page, the first included.
        flow.newPage();
        flow.line(QStringLiteral("Ανάλυση ανά έτος"), flow.font(ReportPainter::HeadingPoints, true));
        flow.advance(rowHeight / 2);
        // Room is asked for the whole table at once, because a year table is painted as one block
        // and never split.
        flow.needRoom(tableRows * rowHeight);
        const double width = captionWidth + 2 * count * amountWidth;
        const double left = flow.body().left() + qMax(0.0, (flow.body().width() - width) / 2);
        const double top = flow.y();
        QStringList captions;
        for (int row = FirstPrintedRow; row <= LastPrintedRow; ++row)
            captions << plainCaption(worksheet.cell(0, row));
        // The columns of the page's years, most recent first, as the worksheet has them.
        QVector<int> columns;
        // Year index i occupies columns 2i+1 (taxpayer) and 2i+2 (spouse), so index 3 gives
        // columns 7 and 8.
        for (int index = first; index < first + count; ++index)
            columns << 2 * index + 1 << 2 * index + 2;
        // cells[k] holds column k's texts in printed-row order, lined up with captions.
        QVector<QStringList> cells;
        for (int column : columns) {
            QStringList texts;
            for (int row = FirstPrintedRow; row <= LastPrintedRow; ++row)
                texts << worksheet.cell(column, row);
            cells << texts;
        }
        flow.draw([=](QPainter &painter) {
            // Row 0 holds the years, row 1 the person headings, and data starts at row 2. Column 0
            // is the caption column, and column c ≥ 1 starts at the caption width plus c − 1
            // amount widths. span lets a year heading cover both columns of its pair.
            const auto cellRect = [&](int row, int column, int span = 1) {
                const double x = column == 0 ? left : left + captionWidth + (column - 1) * amountWidth;
                const double w = column == 0 ? captionWidth : span * amountWidth;
                return QRectF(x, top + row * rowHeight, w, rowHeight);
            };
            // Both heading rows are shaded across the full table width.
            painter.fillRect(QRectF(left, top, width, 2 * rowHeight), HeadingShade);
            for (int row = FirstPrintedRow; row <= LastPrintedRow; ++row) {
                if (isEmphasisedRow(row))
                    painter.fillRect(
                        QRectF(left, top + (row - FirstPrintedRow + 2) * rowHeight, width, rowHeight), TotalShade);
            }
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(left, top, width, tableRows * rowHeight));
            // The line under the year row starts after the caption column, so the caption cell
            // reads as spanning both heading rows.
            for (int row = 1; row < tableRows; ++row) {
                const double y = top + row * rowHeight;
                painter.drawLine(QPointF(row == 1 ? left + captionWidth : left, y), QPointF(left + width, y));
            }
            // A spouse column's left edge starts one row down, so each year heading spans its
            // pair. Column 0's line is the caption column's right edge.
            for (int column = 0; column < 2 * count; ++column) {
                const double x = left + captionWidth + column * amountWidth;
                painter.drawLine(
                    QPointF(x, top + (column % 2 == 1 ? rowHeight : 0.0)), QPointF(x, top + tableRows * rowHeight));
            }
            painter.setPen(Qt::black);
            painter.setFont(bold);
            for (int pair = 0; pair < count; ++pair) {
                // The year is read from the taxpayer column of the pair.
                const int year = yearOfColumn(columns[2 * pair]);
                drawCell(painter, cellRect(0, 1 + 2 * pair, 2), padding, Qt::AlignHCenter, QString::number(year));
                drawCell(painter, cellRect(1, 1 + 2 * pair), padding, Qt::AlignHCenter, TaxpayerHeading);
                drawCell(painter, cellRect(1, 2 + 2 * pair), padding, Qt::AlignHCenter, SpouseHeading);
            }
            for (int index = 0; index < captions.size(); ++index) {
                const int row = FirstPrintedRow + index;
                painter.setFont(isEmphasisedRow(row) ? bold : regular);
                const QFontMetricsF metrics(painter.font(), painter.device());
                // Only captions are elided, to the capped caption width; amount columns were sized
                // to their widest text and need no eliding.
                drawCell(painter, cellRect(index + 2, 0), padding, Qt::AlignLeft,
                    metrics.elidedText(captions[index], Qt::ElideRight, captionWidth - 2 * padding));
                for (int column = 0; column < cells.size(); ++column)
                    drawCell(painter, cellRect(index + 2, column + 1), padding, Qt::AlignRight, cells[column][index]);
            }
        });
        // The flow moves past the full table, both heading rows included.
        flow.advance(tableRows * rowHeight);
    }
}

} // namespace ReportTables
