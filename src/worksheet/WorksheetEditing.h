#pragma once

#include "worksheet/CellEditHistory.h"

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
    // keeps the text as typed (without line breaks or other control characters)
    // and becomes the last-edited cell. Heading cells cannot be edited and are left
    // alone. The first change of a cell opens an undo step that holds the text the
    // cell had before (previousText; without it, the cell's text now).
    void setEditText(int column, int row, const QString &text);
    void setEditText(int column, int row, const QString &text, const QString &previousText);

    // The selection moved to the cell, or the current cell was clicked
    // (gridClicked). When the last-edited cell is left, its text becomes a
    // formatted amount (or empty when it is not a number: the worksheet's statusNote
    // says what was removed), its typing becomes one undo step, and the marker moves
    // to the new cell; then the totals are recalculated, also when the cell is the
    // same. Nothing happens before the first edit.
    void selectionClicked(int column, int row);

    // The left mouse button went down on a cell. In row 1 a
    // spouse heading toggles the married marker of its year (an undo step); any
    // press in row 1 recalculates. Rows 0 and 2 onwards are left to the view (row 0 does nothing,
    // the others select the cell).
    void mousePressed(int column, int row);

    // The user cleared a range (Delete): the amount cells among the given ones are
    // emptied (one undo step), the current cell becomes the last-edited one and the
    // totals follow.
    void clearCells(const QList<QPoint> &cells, QPoint current);

    // Undo and redo of the user's steps (typing still open in a cell counts as the
    // last step); each recalculates the totals. False when there was nothing to do.
    bool canUndo() const;
    bool canRedo() const;
    bool undo();
    bool redo();

    // The text a typed amount becomes when its cell is left: 2500 -> 2.500,00,
    // 1234,5 -> 1.234,50, 1500.75 -> 1.500,75 (parseTypedAmount); a text that is
    // not a number gives the empty text.
    static QString normalisedAmountText(const QString &text);
    // The status note when a typed text that is not an amount was removed.
    static QString removedTextNote(const QString &text);

    // The row that Enter moves to: one down, or the same in the last row.
    static int rowAfterEnter(int row, int rowCount);

private:
    bool isAmountCell(int column, int row) const;
    // Closes open typing as it stands, so that another step can follow it.
    void finishTyping();
    bool apply(const EditStep &step, bool forward);

    Worksheet &m_sheet;
};
