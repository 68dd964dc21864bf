#include "worksheet/WorksheetEditing.h"

#include "base/Amount.h"
#include "worksheet/CellText.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetLayout.h"

using namespace WorksheetLayout;

namespace {
const QPoint NoCell(-1, -1);
}

WorksheetEditing::WorksheetEditing(Worksheet &sheet)
    : m_sheet(sheet)
{ }

bool WorksheetEditing::isAmountCell(int column, int row) const
{
    const TextGrid &grid = m_sheet.grid();
    return grid.contains(column, row) && column >= grid.fixedColumns() && row >= grid.fixedRows();
}

void WorksheetEditing::setEditText(int column, int row, const QString &text)
{
    setEditText(column, row, text, m_sheet.grid().cell(column, row));
}

void WorksheetEditing::setEditText(int column, int row, const QString &text, const QString &previousText)
{
    if (!isAmountCell(column, row))
        return;
    const QPoint cell(column, row);
    CellEditHistory &history = m_sheet.history();
    if (history.typingCell() != cell) {
        finishTyping();
        history.typingIn(cell, previousText);
    }
    m_sheet.grid().setCell(column, row, CellText::cleaned(text));
    m_sheet.setLastEditedCell(cell);
}

void WorksheetEditing::finishTyping()
{
    CellEditHistory &history = m_sheet.history();
    const QPoint open = history.typingCell();
    if (open != NoCell)
        history.finishTyping(m_sheet.grid().cell(open.x(), open.y()));
}

void WorksheetEditing::selectionClicked(int column, int row)
{
    const QPoint last = m_sheet.lastEditedCell();
    if (last == NoCell)
        return;
    const QPoint current(column, row);
    if (current != last) {
        TextGrid &grid = m_sheet.grid();
        const QString typed = grid.cell(last.x(), last.y());
        const QString text = typed.isEmpty() ? typed : normalisedAmountText(typed);
        grid.setCell(last.x(), last.y(), text);
        if (m_sheet.history().typingCell() == last)
            m_sheet.history().finishTyping(text);
        if (!typed.trimmed().isEmpty() && text.isEmpty())
            emit m_sheet.statusNote(removedTextNote(typed));
        m_sheet.setLastEditedCell(current);
    }
    m_sheet.recalculateTotals();
}

void WorksheetEditing::mousePressed(int column, int row)
{
    if (row != PersonHeadingRow)
        return;
    TextGrid &grid = m_sheet.grid();
    const QString heading = grid.cell(column, row);
    if (heading.contains(SpouseHeading)) {
        finishTyping();
        const QString toggled = heading.contains(QLatin1Char('*')) ? SpouseHeading : MarriedSpouseHeading;
        grid.setCell(column, row, toggled);
        m_sheet.history().record({ CellChange { QPoint(column, row), heading, toggled } });
    }
    m_sheet.recalculateTotals();
}

void WorksheetEditing::clearCells(const QList<QPoint> &cells, QPoint current)
{
    finishTyping();
    QList<CellChange> changes;
    for (const QPoint &cell : cells) {
        if (!isAmountCell(cell.x(), cell.y()))
            continue;
        changes.append(CellChange { cell, m_sheet.grid().cell(cell.x(), cell.y()), QString() });
        m_sheet.grid().setCell(cell.x(), cell.y(), QString());
    }
    if (changes.isEmpty())
        return;
    m_sheet.history().record(changes);
    if (isAmountCell(current.x(), current.y()))
        m_sheet.setLastEditedCell(current);
    m_sheet.recalculateTotals();
}

bool WorksheetEditing::canUndo() const
{
    return m_sheet.history().canUndo() || m_sheet.history().typingCell() != NoCell;
}

bool WorksheetEditing::canRedo() const
{
    return m_sheet.history().canRedo() && m_sheet.history().typingCell() == NoCell;
}

bool WorksheetEditing::undo()
{
    finishTyping();
    return apply(m_sheet.history().takeUndo(), false);
}

bool WorksheetEditing::redo()
{
    finishTyping();
    return apply(m_sheet.history().takeRedo(), true);
}

bool WorksheetEditing::apply(const EditStep &step, bool forward)
{
    if (step.isEmpty())
        return false;
    m_sheet.applyHistoryStep(step, forward);
    m_sheet.recalculateTotals();
    return true;
}

QString WorksheetEditing::normalisedAmountText(const QString &text)
{
    const std::optional<double> value = parseTypedAmount(text);
    return value ? formatAmount(*value) : QString();
}

QString WorksheetEditing::removedTextNote(const QString &text)
{
    return QStringLiteral("Το «%1» δεν είναι ποσό και σβήστηκε από το κελί.").arg(text.trimmed());
}

int WorksheetEditing::rowAfterEnter(int row, int rowCount)
{
    return row + 1 < rowCount ? row + 1 : row;
}
