#pragma once

#include <QList>
#include <QPoint>
#include <QString>

// One cell's text before and after a change the user made.
struct CellChange
{
    QPoint cell; // (column, row)
    QString before;
    QString after;
};

// One undo step: the cells it changed and, for a change of years, the column count
// before and after it (equal when the step kept the shape).
struct EditStep
{
    QList<CellChange> changes;
    int columnsBefore = 0;
    int columnsAfter = 0;

    bool changesShape() const { return columnsBefore != columnsAfter; }
    bool isEmpty() const { return changes.isEmpty() && !changesShape(); }
};

// The user's changes to the worksheet cells, for undo and redo: the last Depth
// steps, each a list of cell changes that are undone together (a cell typed and
// left, a range cleared with Delete, a married marker toggled). Typing into a cell
// is held open until the cell is left, so that the keystrokes of one cell make one
// step. The history knows nothing of the grid: the caller applies what it returns.
class CellEditHistory
{
public:
    static constexpr int Depth = 100;

    // Typing began or goes on in the cell; the text it held before the first
    // keystroke is kept. Typing in another cell must be finished first.
    void typingIn(QPoint cell, const QString &before);
    // The cell whose typing is open, (-1, -1) for none.
    QPoint typingCell() const { return m_typing ? m_open.cell : QPoint(-1, -1); }
    // The typed cell was left holding this text: the open typing becomes a step
    // (none when the text came back to what it was).
    void finishTyping(const QString &after);

    // A finished step; changes that change nothing are left out. Forgets the steps
    // that were undone, and the oldest beyond Depth.
    void record(const QList<CellChange> &changes);
    // The same for a step that may change the column count.
    void record(const EditStep &step);

    bool canUndo() const { return m_next > 0; }
    bool canRedo() const { return m_next < m_steps.size(); }
    // The step to undo (its column count and "before" texts) or to redo (its "after"
    // ones); empty when there is none.
    EditStep takeUndo();
    EditStep takeRedo();

    // Forgets every step and any open typing: the cells no longer are the ones the
    // steps speak of (the worksheet cleared, a file opened).
    void clear();

private:
    QList<EditStep> m_steps;
    qsizetype m_next = 0; // steps before it are done, from it on undone
    CellChange m_open;
    bool m_typing = false;
};
