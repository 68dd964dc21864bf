#include "worksheet/WorksheetEditing.h"

#include "base/Amount.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetLayout.h"

using namespace WorksheetLayout;

namespace {
const QPoint NoCell(-1, -1);
}

WorksheetEditing::WorksheetEditing(Worksheet &sheet)
    : m_sheet(sheet)
{
}

bool WorksheetEditing::isAmountCell(int column, int row) const
{
    const TextGrid &grid = m_sheet.grid();
    return grid.contains(column, row) && column >= grid.fixedColumns() && row >= grid.fixedRows();
}

void WorksheetEditing::setEditText(int column, int row, const QString &text)
{
    if (!isAmountCell(column, row))
        return;
    m_sheet.grid().setCell(column, row, text);
    m_sheet.setLastEditedCell(QPoint(column, row));
}

void WorksheetEditing::selectionClicked(int column, int row)
{
    const QPoint last = m_sheet.lastEditedCell();
    if (last == NoCell)
        return;
    const QPoint current(column, row);
    if (current != last) {
        TextGrid &grid = m_sheet.grid();
        QString text = grid.cell(last.x(), last.y());
        if (!text.isEmpty())
            text = normalisedAmountText(text);
        grid.setCell(last.x(), last.y(), text);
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
    if (heading.contains(SpouseHeading))
        grid.setCell(column, row, heading.contains(QLatin1Char('*')) ? SpouseHeading : MarriedSpouseHeading);
    m_sheet.recalculateTotals();
}

void WorksheetEditing::clearCells(const QList<QPoint> &cells, QPoint current)
{
    bool cleared = false;
    for (const QPoint &cell : cells) {
        if (!isAmountCell(cell.x(), cell.y()))
            continue;
        m_sheet.grid().setCell(cell.x(), cell.y(), QString());
        cleared = true;
    }
    if (!cleared)
        return;
    if (isAmountCell(current.x(), current.y()))
        m_sheet.setLastEditedCell(current);
    m_sheet.recalculateTotals();
}

QString WorksheetEditing::normalisedAmountText(const QString &text)
{
    const std::optional<double> value = parseAmount(text);
    return value ? formatAmount(*value) : QString();
}

int WorksheetEditing::rowAfterEnter(int row, int rowCount)
{
    return row + 1 < rowCount ? row + 1 : row;
}
