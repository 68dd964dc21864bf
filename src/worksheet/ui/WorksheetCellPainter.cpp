#include "worksheet/ui/WorksheetCellPainter.h"

#include "worksheet/WorksheetCellLook.h"
#include "worksheet/WorksheetLayout.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace WorksheetCellPainter {

namespace {

constexpr int TickBoxLeft = 50;
constexpr QSize TickBoxSize(19, 13);
// Room left of and right of a text, besides the 1 pixel the text keeps from the edge.
constexpr int TextMargin = 3;

QColor tinted(const QColor &background, const QColor &highlight)
{
    constexpr double share = 0.35;
    return QColor::fromRgbF(float(background.redF() * (1 - share) + highlight.redF() * share),
        float(background.greenF() * (1 - share) + highlight.greenF() * share),
        float(background.blueF() * (1 - share) + highlight.blueF() * share));
}

} // namespace

QFont gridFont()
{
    return QApplication::font();
}

int rowHeight(const QFont &font)
{
    QFont bold = font;
    bold.setBold(true);
    return qMax(14, QFontMetrics(bold).height() + 1);
}

namespace {

QFontMetrics boldMetrics(const QFont &font)
{
    QFont bold = font;
    bold.setBold(true);
    return QFontMetrics(bold);
}

} // namespace

int yearColumnWidth(const QFont &font, int minimum)
{
    const QFontMetrics metrics = boldMetrics(font);
    // An amount of millions with its sign, and a heading beside its tick box.
    const int amount = metrics.horizontalAdvance(QStringLiteral("-9.999.999,99")) + 2 * TextMargin;
    int heading = 0;
    for (const QString &text : { WorksheetLayout::TaxpayerHeading, WorksheetLayout::SpouseHeading })
        heading = qMax(heading, metrics.horizontalAdvance(text) + 2 * (TickBoxSize.width() - 5) + 2 * TextMargin);
    return qMax(minimum, qMax(amount, heading));
}

int captionColumnWidth(const QFont &font, const QStringList &captions, int minimum)
{
    const QFontMetrics regular(font);
    const QFontMetrics bold = boldMetrics(font);
    int width = minimum;
    for (int row = 0; row < captions.size(); ++row) {
        const bool emphasised = WorksheetLayout::isEmphasisedRow(row);
        width = qMax(width, (emphasised ? bold : regular).horizontalAdvance(captions.at(row)) + 2 * TextMargin);
    }
    return width;
}

QImage tickBox(bool ticked)
{
    QImage picture(TickBoxSize, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(2.5, 1.5, 10, 10);
    p.setPen(QPen(QColor(64, 64, 64), 1));
    p.setBrush(Qt::white);
    p.drawRect(box);
    if (ticked) {
        QPainterPath tick;
        tick.moveTo(box.left() + 2, box.top() + 5);
        tick.lineTo(box.left() + 4.2, box.top() + 7.5);
        tick.lineTo(box.right() - 2, box.top() + 2.2);
        p.setPen(QPen(Qt::black, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    }
    return picture;
}

QRect tickBoxRect(const QRect &cell)
{
    // 50 pixels in of a 64-pixel column; in a wider column it keeps to the right edge.
    return QRect(QPoint(cell.left() + qMax(TickBoxLeft, cell.width() - (64 - TickBoxLeft)), cell.top()), TickBoxSize);
}

void paint(QPainter &painter, const QRect &cell, const QRect &pair, const WorksheetCellLook &look, const QFont &font,
    const Marks &marks)
{
    using Placement = WorksheetCellLook::Placement;
    painter.save();
    painter.setClipRect(cell, Qt::IntersectClip);

    QColor background(look.grey, look.grey, look.grey);
    if (marks.selected && marks.highlight.isValid())
        background = tinted(background, marks.highlight);
    painter.fillRect(cell, background);

    QFont textFont = font;
    textFont.setBold(look.bold);
    painter.setFont(textFont);
    painter.setPen(Qt::black);
    switch (look.placement) {
    case Placement::Left:
        painter.drawText(cell.adjusted(1, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, look.text);
        break;
    case Placement::Centre:
        painter.drawText(cell.adjusted(0, 1, 0, 0), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, look.text);
        break;
    case Placement::OverYearPair:
        painter.drawText(QRect(pair.left(), cell.top() + 1, pair.width(), cell.height() - 1),
            Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, look.text);
        break;
    case Placement::Right:
        painter.drawText(cell.adjusted(0, 0, -1, 0), Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, look.text);
        break;
    }

    if (look.tickBox != WorksheetCellLook::TickBox::None) {
        static const QImage ticked = tickBox(true);
        static const QImage empty = tickBox(false);
        painter.drawImage(
            tickBoxRect(cell).topLeft(), look.tickBox == WorksheetCellLook::TickBox::Ticked ? ticked : empty);
    }

    if (marks.current) {
        QColor frame = marks.highlight.isValid() ? marks.highlight.darker(130) : QColor(Qt::black);
        painter.setPen(QPen(frame, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(cell).adjusted(1, 1, -1, -1));
    }
    painter.restore();
}

} // namespace WorksheetCellPainter
