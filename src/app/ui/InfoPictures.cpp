/*
 * Draws the about box pictures at run time as square pixmaps of the asked size on a transparent
 * background, from blank. Each is painted with antialiasing, and every coordinate, pen width and
 * font size is a fraction of the size, so one drawing serves any size.
 */
#include "app/ui/InfoPictures.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

QPixmap blank(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QPixmap InfoPictures::product(int size)
{
    QPixmap pixmap = blank(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, size, size);
    gradient.setColorAt(0, QColor(120, 170, 220));
    gradient.setColorAt(1, QColor(46, 104, 166));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    // At size 120 the box spans x 9.6 to 110.4 and y 4.8 to 115.2, with corners of radius 7.2.
    painter.drawRoundedRect(QRectF(size * 0.08, size * 0.04, size * 0.84, size * 0.92), size * 0.06, size * 0.06);
    // Columns of a worksheet on the box.
    painter.setBrush(Qt::white);
    for (int i = 0; i < 4; ++i) {
        // The four bars grow by 0.1 of the size each and share a bottom edge at 0.8; at size 120
        // they are 18, 30, 42 and 54 high, all ending at y 96.
        const qreal height = size * (0.15 + 0.1 * i);
        painter.drawRect(QRectF(size * (0.22 + 0.15 * i), size * 0.8 - height, size * 0.1, height));
    }
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // The text is never smaller than 8 pixels: size 48 gives 48 / 9 = 5, raised to 8, and size 120
    // gives 13.
    font.setPixelSize(qMax(8, size / 9));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, size * 0.1, size, size * 0.2), Qt::AlignCenter, QStringLiteral("ΠΟΡΙΣΤΡΑ"));
    return pixmap;
}

QPixmap InfoPictures::makerLogo(int size)
{
    QPixmap pixmap = blank(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(46, 104, 166), size / 12.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(size * 0.1, size * 0.1, size * 0.8, size * 0.8));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(size / 2);
    painter.setFont(font);
    // The letter is drawn with the blue pen set above, since no other pen is set.
    painter.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, QStringLiteral("K"));
    return pixmap;
}

QPixmap InfoPictures::serviceLogo(int size)
{
    QPixmap pixmap = blank(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 130, 80), size / 14.0));
    painter.setBrush(Qt::NoBrush);
    const QRectF globe(size * 0.1, size * 0.1, size * 0.8, size * 0.8);
    painter.drawEllipse(globe);
    // Narrowing the same circle by 0.22 of the size on each side gives the inner ellipse of the
    // globe; the line across its middle is drawn next.
    painter.drawEllipse(globe.adjusted(size * 0.22, 0, -size * 0.22, 0));
    painter.drawLine(QPointF(globe.left(), globe.center().y()), QPointF(globe.right(), globe.center().y()));
    return pixmap;
}
