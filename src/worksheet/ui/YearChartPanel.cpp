/*
 * Shows the worksheet's per-year figures as a chart, painted by YearChartPainter, and answers
 * hovering and clicking with the year under the pointer. Every cell or shape change of the
 * TextGrid only marks the cached figures stale and asks for a repaint. figures() rebuilds the
 * cache with yearFiguresOf on its next read, and painting, tooltips and hit tests all share that
 * cache. Hit tests pass the same area and style as painting, so a point maps to the year drawn
 * beneath it.
 */
#include "worksheet/ui/YearChartPanel.h"

#include "base/Amount.h"
#include "worksheet/TextGrid.h"
#include "worksheet/print/YearChartPainter.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

// Pixels kept clear on each side: a 600×200 panel gives a 588×188 chart area at (6, 6).
constexpr int Margin = 6;

YearChartPainter::Style styleOf(const QWidget &widget)
{
    // The scale is logical DPI over 72 points, for example 96 / 72 ≈ 1.33. Painting and hit
    // testing both use it, so they agree.
    return YearChartPainter::Style { widget.font(), widget.logicalDpiY() / 72.0 };
}

} // namespace

YearChartPanel::YearChartPanel(const TextGrid &worksheet, QWidget *parent)
    : QWidget(parent)
    , m_worksheet(worksheet)
{
    setObjectName(QStringLiteral("yearChart"));
    // paintEvent fills the whole rect itself, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&worksheet, &TextGrid::cellChanged, this, &YearChartPanel::worksheetChanged);
    connect(&worksheet, &TextGrid::shapeChanged, this, &YearChartPanel::worksheetChanged);
}

void YearChartPanel::worksheetChanged()
{
    // A recalculation changes hundreds of cells: the figures are read once, when painted.
    m_stale = true;
    // update() merges repeated requests, so a recalculation that touches many cells leads to one
    // paint.
    update();
}

const QVector<YearFigures> &YearChartPanel::figures() const
{
    // This const method rebuilds the mutable cache here. A reference returned earlier then refers
    // to the new contents.
    if (m_stale) {
        m_figures = yearFiguresOf(m_worksheet);
        m_stale = false;
    }
    return m_figures;
}

QRectF YearChartPanel::chartArea() const
{
    return QRectF(rect().adjusted(Margin, Margin, -Margin, -Margin));
}

std::optional<int> YearChartPanel::yearAt(QPoint point) const
{
    // The same area, figures and style as paintEvent, so the answer matches what is drawn; it is
    // empty off the years.
    return YearChartPainter::yearAt(chartArea(), figures(), styleOf(*this), this, QPointF(point));
}

QString YearChartPanel::toolTipAt(QPoint point) const
{
    const std::optional<int> year = yearAt(point);
    if (!year)
        return QString();
    // Searches the cached figures for the year; if none has it, the tip stays empty.
    for (const YearFigures &figures : figures()) {
        if (figures.year != *year)
            continue;
        // Rich text whose labels come from the painter's legends, so the tip names the series as
        // the chart does.
        QString text = QStringLiteral("<b>%1</b><br>%2: %3<br>%4: %5<br>Διαθέσιμο υπόλοιπο χρήσης: %6<br>%7: %8")
                           .arg(QString::number(figures.year), YearChartPainter::IncomeLegend,
                               formatAmount(figures.income), YearChartPainter::ExpensesLegend,
                               formatAmount(figures.expenses), formatAmount(figures.yearBalance),
                               YearChartPainter::BalanceLegend, formatAmount(figures.finalBalance));
        return text + QStringLiteral("<br><i>Κλικ: το φύλλο δείχνει το έτος.</i>");
    }
    return QString();
}

bool YearChartPanel::event(QEvent *event)
{
    // Tooltips are handled here and consumed. An empty text hides the tip, so moving off a year
    // removes it.
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QString text = toolTipAt(help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        return true;
    }
    return QWidget::event(event);
}

QSize YearChartPanel::sizeHint() const
{
    // The height is counted in text lines: at a 16 px line it is 224 px preferred and 112 px
    // minimum.
    return QSize(600, fontMetrics().height() * 14);
}

QSize YearChartPanel::minimumSizeHint() const
{
    return QSize(200, fontMetrics().height() * 7);
}

void YearChartPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    YearChartPainter::paint(painter, chartArea(), figures(), styleOf(*this));
}

void YearChartPanel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        if (const std::optional<int> year = yearAt(event->position().toPoint()))
            emit yearClicked(*year);
    }
    // The base handler still runs after the signal.
    QWidget::mousePressEvent(event);
}
