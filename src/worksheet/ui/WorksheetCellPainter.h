#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QStringList>

class QPainter;
struct WorksheetCellLook;

// Draws the cells of the worksheet grid: the background fills the whole cell, then
// the text in black at its place, then the married tick box of a spouse heading.
namespace WorksheetCellPainter {

// The desktop's default font (the application font), so that the grid reads as the
// rest of the desktop at any scaling.
QFont gridFont();
// 14 pixels, or more when the font needs it.
int rowHeight(const QFont &font);
// Column widths that hold their texts whole in the font (bold, as the emphasised
// rows are drawn), never below the given minimum: a year column holds an amount of
// millions and a heading beside its tick box, the caption column every caption.
int yearColumnWidth(const QFont &font, int minimum);
int captionColumnWidth(const QFont &font, const QStringList &captions, int minimum);

// The 19 x 13 picture of the ticked or the empty box, transparent around the box.
QImage tickBox(bool ticked);
// Where the tick box stands in a heading cell.
QRect tickBoxRect(const QRect &cell);

struct Marks
{
    bool selected = false; // part of the selected range: the background is tinted
    bool current = false; // the current cell: framed
    QColor highlight;
};

// cell: the cell's rectangle; pair: both columns of the year, for the year label.
void paint(QPainter &painter, const QRect &cell, const QRect &pair, const WorksheetCellLook &look, const QFont &font,
    const Marks &marks = Marks());

} // namespace WorksheetCellPainter
