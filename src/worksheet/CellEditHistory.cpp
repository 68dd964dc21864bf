/*
 * Keeps the undo history as a list of steps, with m_next as the cursor: steps before it can be
 * undone, steps from it on redone. Typing into a cell opens a change that finishTyping closes and
 * records. record drops unchanged cells and empty steps, cuts off the redo tail and keeps at most
 * Depth steps.
 */
#include "worksheet/CellEditHistory.h"

void CellEditHistory::typingIn(QPoint cell, const QString &before)
{
    // More keystrokes in the same cell keep the first "before" text, so one typing run undoes as
    // one step.
    if (m_typing && m_open.cell == cell)
        return;
    m_open = CellChange { cell, before, QString() };
    m_typing = true;
}

void CellEditHistory::finishTyping(const QString &after)
{
    if (!m_typing)
        return;
    m_typing = false;
    m_open.after = after;
    record({ m_open });
}

void CellEditHistory::record(const QList<CellChange> &changes)
{
    record(EditStep { changes, 0, 0 });
}

void CellEditHistory::record(const EditStep &changes)
{
    EditStep step { {}, changes.columnsBefore, changes.columnsAfter };
    for (const CellChange &change : changes.changes)
        if (change.before != change.after)
            step.changes.append(change);
    if (step.isEmpty())
        return;
    // A new step discards every step that could still be redone.
    m_steps.resize(m_next);
    m_steps.append(step);
    // Past Depth the oldest step goes, and m_next then points at the end of the list.
    if (m_steps.size() > Depth)
        m_steps.removeFirst();
    m_next = m_steps.size();
}

EditStep CellEditHistory::takeUndo()
{
    if (!canUndo())
        return {};
    return m_steps.at(--m_next);
}

EditStep CellEditHistory::takeRedo()
{
    if (!canRedo())
        return {};
    return m_steps.at(m_next++);
}

void CellEditHistory::clear()
{
    m_steps.clear();
    m_next = 0;
    m_typing = false;
}
