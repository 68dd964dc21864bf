#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>

class QPainter;
struct WorksheetCellLook;

// Draws the cells of the worksheet grid: the background fills the whole cell, then
// the text in black at its place, then the married tick box of a spouse heading.
namespace WorksheetCellPainter {

// Arial with a height of 9 pixels (a metric twin of Arial where it is missing).
QFont gridFont();
// 14 pixels, or more when the font needs it.
int rowHeight(const QFont &font);

// The 19 x 13 picture of the ticked or the empty box, transparent around the box.
QImage tickBox(bool ticked);
// Where the tick box stands in a heading cell.
QRect tickBoxRect(const QRect &cell);

struct Marks
{
    bool selected = false; // part of the selected range: the background is tinted
    bool current = false;  // the current cell: framed
    QColor highlight;
};

// cell: the cell's rectangle; pair: both columns of the year, for the year label.
void paint(QPainter &painter, const QRect &cell, const QRect &pair, const WorksheetCellLook &look,
           const QFont &font, const Marks &marks = Marks());

} // namespace WorksheetCellPainter
