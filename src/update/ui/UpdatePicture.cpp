/*
 * Paints the update picture at a square size: a circle shaded from light to dark brown from top to
 * bottom, then a white arrow pointing down onto an open tray, all on a transparent pixmap so the
 * window background shows around the circle.
 */
#include "update/ui/UpdatePicture.h"

#include <QLinearGradient>
#include <QPainter>

QPixmap drawUpdatePicture(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, size);
    gradient.setColorAt(0, QColor(226, 190, 150));
    gradient.setColorAt(1, QColor(160, 90, 30));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(QRectF(2, 2, size - 4, size - 4));

    // A downward arrow onto a tray: a new version coming in.
    const qreal u = size / 16.0;
    // Coordinates are in sixteenths of the size, so the drawing scales with it; at size 64 one
    // unit is 4 pixels and the stroke is 5.6 pixels wide.
    painter.setPen(QPen(Qt::white, 1.4 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(QPointF(8 * u, 3.5 * u), QPointF(8 * u, 10 * u));
    painter.drawPolyline(QPolygonF({ QPointF(5 * u, 7.5 * u), QPointF(8 * u, 10.5 * u), QPointF(11 * u, 7.5 * u) }));
    painter.drawPolyline(QPolygonF(
        { QPointF(4 * u, 10 * u), QPointF(4 * u, 12.5 * u), QPointF(12 * u, 12.5 * u), QPointF(12 * u, 10 * u) }));
    return pixmap;
}
