#include "export/print/ReportFlow.h"

#include "export/print/ReportPainter.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

ReportFlow::ReportFlow(QPaintDevice &device, const QRectF &body)
    : m_device(device)
    , m_body(body)
    , m_pixelsPerPoint(device.logicalDpiY() / 72.0)
    , m_y(body.top())
    , m_pages(1)
{ }

QFont ReportFlow::font(double points, bool bold) const
{
    QFont font(ReportPainter::fontFamily());
    font.setPointSizeF(qMax(points, ReportPainter::BodyPoints));
    font.setBold(bold);
    // Unhinted outlines keep widths proportional to the size, as measured here.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

double ReportFlow::lineHeight(const QFont &font) const
{
    return QFontMetricsF(font, &m_device).height();
}

double ReportFlow::textWidth(const QFont &font, const QString &text) const
{
    return QFontMetricsF(font, &m_device).horizontalAdvance(text);
}

void ReportFlow::newPage()
{
    if (atPageTop())
        return;
    m_pages.append(QVector<Step>());
    m_y = m_body.top();
}

void ReportFlow::needRoom(double height)
{
    if (height > room())
        newPage();
}

void ReportFlow::draw(Step step)
{
    m_pages.last().append(std::move(step));
}

void ReportFlow::line(const QString &text, const QFont &font, Qt::Alignment alignment)
{
    const double height = lineHeight(font);
    needRoom(height);
    const QRectF box(m_body.left(), m_y, m_body.width(), height);
    draw([box, text, font, alignment](QPainter &painter) {
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(box, int(alignment | Qt::AlignVCenter) | Qt::TextSingleLine | Qt::TextDontClip, text);
    });
    m_y += height;
}
