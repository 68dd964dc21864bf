#pragma once

#include <QList>
#include <QPoint>
#include <QString>

class Worksheet;

// What the user's hand does to the worksheet grid: typing into a cell, moving the
// selection, pressing the mouse on the headings. The grid view only reports these
// events; the rules live here, so that they hold whatever view shows the worksheet.
class WorksheetEditing
{
public:
    explicit WorksheetEditing(Worksheet &sheet);

    // The cell editor changed the text of a cell : the cell
    // keeps the text as typed and becomes the last-edited cell. Heading cells
    // cannot be edited and are left alone.
    void setEditText(int column, int row, const QString &text);

    // The selection moved to the cell, or the current cell was clicked
    // (gridClicked). When the last-edited cell is left, its text becomes a
    // formatted amount (or empty when it is not a number) and the marker moves to
    // the new cell; then the totals are recalculated, also when the cell is the same.
    // Nothing happens before the first edit.
    void selectionClicked(int column, int row);

    // The left mouse button went down on a cell. In row 1 a
    // spouse heading toggles the married marker of its year; any press in row 1
    // recalculates. Rows 0 and 2 onwards are left to the view (row 0 does nothing,
    // the others select the cell).
    void mousePressed(int column, int row);

    // The user cleared a range (Delete): the amount cells among the given ones are
    // emptied, the current cell becomes the last-edited one and the totals follow.
    void clearCells(const QList<QPoint> &cells, QPoint current);

    // The text a typed amount becomes when its cell is left: 2500 -> 2.500,00,
    // 1234,5 -> 1.234,50; a text that is not a number gives the empty text.
    static QString normalisedAmountText(const QString &text);

    // The row that Enter moves to: one down, or the same in the last row.
    static int rowAfterEnter(int row, int rowCount);

private:
    bool isAmountCell(int column, int row) const;

    Worksheet &m_sheet;
};
