#include "worksheet/print/YearChartPainter.h"

#include "base/Amount.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace YearChartPainter {

namespace {

// Gaps, in points.
constexpr double Gap = 4.0;
constexpr double Swatch = 9.0;
constexpr double LinePoints = 1.5;
constexpr double DotPoints = 2.2;
constexpr double GridPoints = 0.4;
// Of a year's band: the space left around the two bars.
constexpr double BarShare = 0.36;
constexpr int WantedTicks = 5;

QString axisText(double value)
{
    QString text = formatAmount(value);
    if (text.endsWith(QStringLiteral(",00")))
        text.chop(3);
    return text;
}

struct Geometry
{
    QRectF plot;
    double low = 0.0;
    double high = 1.0;
    QVector<double> ticks;
    double band = 0.0;
    int labelEvery = 1;
    double legendTop = 0.0;
    double labelTop = 0.0;

    double yOf(double value) const { return plot.bottom() - (value - low) / (high - low) * plot.height(); }
    QRectF bandOf(int index) const { return QRectF(plot.left() + index * band, plot.top(), band, plot.height()); }
    QRectF barOf(int index, int which, double value) const
    {
        const double width = band * BarShare;
        const double left = plot.left() + index * band + band * (1.0 - 2 * BarShare) / 2 + which * width;
        const double zero = yOf(0.0);
        const double top = yOf(value);
        return QRectF(QPointF(left, qMin(top, zero)), QPointF(left + width, qMax(top, zero)));
    }
    double centreOf(int index) const { return plot.left() + (index + 0.5) * band; }
};

// Round steps of 1, 2 or 5 times a power of ten.
void chooseTicks(Geometry &geometry, double low, double high)
{
    if (high - low < 1.0)
        high = low + 1.0;
    const double rough = (high - low) / WantedTicks;
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    const double normal = rough / magnitude;
    const double step = (normal < 1.5 ? 1.0 : normal < 3.0 ? 2.0 : normal < 7.0 ? 5.0 : 10.0) * magnitude;
    geometry.low = std::floor(low / step) * step;
    geometry.high = std::ceil(high / step) * step;
    for (double tick = geometry.low; tick <= geometry.high + step / 2; tick += step)
        geometry.ticks.append(std::fabs(tick) < step / 1e6 ? 0.0 : tick);
}

Geometry geometryOf(
    const QRectF &area, const QVector<YearFigures> &figures, const Style &style, const QPaintDevice *device)
{
    const QFontMetricsF metrics(style.font, device);
    const double pt = style.pixelsPerPoint;
    Geometry geometry;
    double low = 0.0;
    double high = 0.0;
    for (const YearFigures &year : figures) {
        for (double value : { year.income, year.expenses, year.finalBalance }) {
            low = qMin(low, value);
            high = qMax(high, value);
        }
    }
    chooseTicks(geometry, low, high);
    double axisWidth = 0.0;
    for (double tick : geometry.ticks)
        axisWidth = qMax(axisWidth, metrics.horizontalAdvance(axisText(tick)));
    geometry.legendTop = area.top();
    const double legendHeight = metrics.height() + Gap * pt;
    const double labelHeight = metrics.height() + Gap * pt / 2;
    geometry.plot = QRectF(QPointF(area.left() + axisWidth + Gap * pt, area.top() + legendHeight),
        QPointF(area.right() - Gap * pt, area.bottom() - labelHeight));
    geometry.labelTop = geometry.plot.bottom() + Gap * pt / 2;
    geometry.band = figures.isEmpty() ? 0.0 : geometry.plot.width() / figures.size();
    const double labelWidth = metrics.horizontalAdvance(QStringLiteral("0000")) + Gap * pt;
    geometry.labelEvery = geometry.band > 0 ? qMax(1, int(std::ceil(labelWidth / geometry.band))) : 1;
    return geometry;
}

void paintLegend(QPainter &painter, const Geometry &geometry, const Style &style)
{
    const double pt = style.pixelsPerPoint;
    const QFontMetricsF metrics(style.font, painter.device());
    const double swatch = Swatch * pt;
    double x = geometry.plot.left();
    const double middle = geometry.legendTop + metrics.height() / 2;
    const auto item = [&](const QString &text, const std::function<void(const QRectF &)> &mark) {
        const QRectF box(x, middle - swatch / 2, swatch, swatch);
        mark(box);
        painter.setPen(Qt::black);
        const double textLeft = box.right() + Gap * pt / 2;
        painter.drawText(QRectF(textLeft, geometry.legendTop, metrics.horizontalAdvance(text) + 1, metrics.height()),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, text);
        x = textLeft + metrics.horizontalAdvance(text) + 3 * Gap * pt;
    };
    const auto bar = [&painter](const QColor &colour) {
        return [&painter, colour](const QRectF &box) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            painter.drawRect(box);
        };
    };
    item(IncomeLegend, bar(IncomeColour));
    item(ExpensesLegend, bar(ExpensesColour));
    item(BalanceLegend, [&](const QRectF &box) {
        QPen pen(BalanceColour);
        pen.setWidthF(LinePoints * pt);
        painter.setPen(pen);
        painter.drawLine(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));
    });
    item(ShortfallLegend, [&](const QRectF &box) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ShortfallBand);
        painter.drawRect(box);
        painter.setBrush(ShortfallColour);
        painter.drawRect(box.adjusted(box.width() * 0.3, box.height() * 0.2, -box.width() * 0.3, 0));
    });
}

} // namespace

void paint(QPainter &painter, const QRectF &area, const QVector<YearFigures> &figures, const Style &style)
{
    painter.save();
    painter.setFont(style.font);
    // Bars and grid lines are upright rectangles; only the balance line needs smoothing.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const double pt = style.pixelsPerPoint;
    const Geometry geometry = geometryOf(area, figures, style, painter.device());
    const QFontMetricsF metrics(style.font, painter.device());

    for (int index = 0; index < figures.size(); ++index) {
        if (figures[index].shortfall())
            painter.fillRect(geometry.bandOf(index), ShortfallBand);
    }
    QPen gridPen(QColor(200, 200, 200));
    gridPen.setWidthF(GridPoints * pt);
    for (double tick : geometry.ticks) {
        const double y = geometry.yOf(tick);
        painter.setPen(gridPen);
        painter.drawLine(QPointF(geometry.plot.left(), y), QPointF(geometry.plot.right(), y));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(area.left(), y - metrics.height() / 2, geometry.plot.left() - area.left() - Gap * pt,
                             metrics.height()),
            Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, axisText(tick));
    }

    painter.setPen(Qt::NoPen);
    for (int index = 0; index < figures.size(); ++index) {
        const YearFigures &year = figures[index];
        painter.setBrush(IncomeColour);
        painter.drawRect(geometry.barOf(index, 0, year.income));
        painter.setBrush(year.shortfall() ? ShortfallColour : ExpensesColour);
        painter.drawRect(geometry.barOf(index, 1, year.expenses));
    }

    QPen axisPen(Qt::black);
    axisPen.setWidthF(GridPoints * 2 * pt);
    painter.setPen(axisPen);
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(
        QPointF(geometry.plot.left(), geometry.yOf(0.0)), QPointF(geometry.plot.right(), geometry.yOf(0.0)));
    painter.drawLine(geometry.plot.topLeft(), geometry.plot.bottomLeft());

    if (!figures.isEmpty()) {
        QPolygonF line;
        for (int index = 0; index < figures.size(); ++index)
            line.append(QPointF(geometry.centreOf(index), geometry.yOf(figures[index].finalBalance)));
        painter.setRenderHint(QPainter::Antialiasing, true);
        QPen balancePen(BalanceColour);
        balancePen.setWidthF(LinePoints * pt);
        balancePen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(balancePen);
        painter.drawPolyline(line);
        painter.setBrush(BalanceColour);
        for (const QPointF &point : line)
            painter.drawEllipse(point, DotPoints * pt, DotPoints * pt);
        painter.setRenderHint(QPainter::Antialiasing, false);
    }

    painter.setPen(Qt::black);
    for (int index = 0; index < figures.size(); ++index) {
        if ((figures.size() - 1 - index) % geometry.labelEvery != 0)
            continue;
        const double centre = geometry.centreOf(index);
        const double width = geometry.band * geometry.labelEvery;
        painter.drawText(QRectF(centre - width / 2, geometry.labelTop, width, metrics.height()),
            Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, QString::number(figures[index].year));
    }
    if (figures.isEmpty())
        painter.drawText(geometry.plot, Qt::AlignCenter, QStringLiteral("Δεν υπάρχουν έτη στο φύλλο."));
    paintLegend(painter, geometry, style);
    painter.restore();
}

std::optional<int> yearAt(const QRectF &area, const QVector<YearFigures> &figures, const Style &style,
    const QPaintDevice *device, QPointF point)
{
    const Geometry geometry = geometryOf(area, figures, style, device);
    const QRectF columns(geometry.plot.topLeft(), QPointF(geometry.plot.right(), area.bottom()));
    if (figures.isEmpty() || !columns.contains(point) || geometry.band <= 0)
        return std::nullopt;
    const int index = qBound(0, int((point.x() - geometry.plot.left()) / geometry.band), int(figures.size()) - 1);
    return figures[index].year;
}

QVector<QRectF> barRects(
    const QRectF &area, const QVector<YearFigures> &figures, const Style &style, const QPaintDevice *device)
{
    const Geometry geometry = geometryOf(area, figures, style, device);
    QVector<QRectF> bars;
    for (int index = 0; index < figures.size(); ++index) {
        bars.append(geometry.barOf(index, 0, figures[index].income));
        bars.append(geometry.barOf(index, 1, figures[index].expenses));
    }
    return bars;
}

} // namespace YearChartPainter
