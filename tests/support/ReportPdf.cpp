/*
 * Draws the lines as text on A4 pages into a PDF held in memory, starting a new page whenever the
 * next line would fall within one line height of the page bottom.
 */
#include "support/ReportPdf.h"

#include <QBuffer>
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

QByteArray ReportPdf(const QStringList &lines)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(300);
        writer.setTitle(QStringLiteral("Εκκαθαριστικό"));
        QPainter painter(&writer);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(10);
        painter.setFont(font);
        const int lineHeight = painter.fontMetrics().height() * 3 / 2;
        int y = lineHeight * 2;
        for (const QString &line : lines) {
            if (y > writer.height() - lineHeight) {
                writer.newPage();
                y = lineHeight * 2;
            }
            painter.drawText(lineHeight * 2, y, line);
            y += lineHeight;
        }
    }
    return data;
}
