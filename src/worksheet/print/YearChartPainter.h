#pragma once

#include "worksheet/YearFigures.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QVector>

#include <optional>

class QPainter;
class QPaintDevice;

// The chart of the years, painted with QPainter so that one painter serves the
// worksheet window and the printed report, where it stays vector paths: per year a
// bar of income beside a bar of presumptions and expenses, the final available
// balance as a line across the years, and the years of shortfall on a warning band
// with their spending bar in the warning colour. The oldest year is on the left.
namespace YearChartPainter {

inline const QColor IncomeColour { 52, 101, 164 };
inline const QColor ExpensesColour { 136, 138, 133 };
inline const QColor ShortfallColour { 204, 0, 0 };
inline const QColor ShortfallBand { 255, 226, 226 };
inline const QColor BalanceColour { 0, 120, 60 };

inline const QString IncomeLegend = QStringLiteral("Εισοδήματα");
inline const QString ExpensesLegend = QStringLiteral("Τεκμήρια και δαπάνες");
inline const QString BalanceLegend = QStringLiteral("Τελικό διαθέσιμο υπόλοιπο");
inline const QString ShortfallLegend = QStringLiteral("Έτος με αρνητικό υπόλοιπο");

// How the chart is drawn: its texts' font and how many device pixels make a point
// (lines and gaps are given in points).
struct Style
{
    QFont font;
    double pixelsPerPoint = 1.0;
};

// Paints the chart of the figures in the area of the painter's device.
void paint(QPainter &painter, const QRectF &area, const QVector<YearFigures> &figures, const Style &style);

// The year whose band holds the point, when the chart of the figures is painted in
// the area of that device.
std::optional<int> yearAt(const QRectF &area, const QVector<YearFigures> &figures, const Style &style,
    const QPaintDevice *device, QPointF point);

// The bars' rectangles (income then expenses of each year, oldest first) as painted.
QVector<QRectF> barRects(
    const QRectF &area, const QVector<YearFigures> &figures, const Style &style, const QPaintDevice *device);

} // namespace YearChartPainter
