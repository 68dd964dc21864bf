#include "worksheet/YearColumns.h"

#include "base/BuildYear.h"
#include "worksheet/TextGrid.h"
#include "worksheet/WorksheetLayout.h"
#include "worksheet/YearSelection.h"

using namespace WorksheetLayout;

namespace YearColumns {

int columnCountFor(const YearSelection &years)
{
    if (const int earliest = years.earliestExtraYear())
        return WorksheetLayout::columnCountFor(earliest);
    int oldest = YearSelection::LastBoxYear;
    for (int year = YearSelection::LastBoxYear; year >= YearSelection::FirstBoxYear && years.isChecked(year); --year)
        oldest = year;
    return WorksheetLayout::columnCountFor(oldest);
}

YearRange removedYears(int columnsBefore, int columnsAfter)
{
    if (columnsAfter >= columnsBefore)
        return {};
    // The first column cut is the newest removed year's, the last the oldest's.
    return { yearOfColumn(columnsBefore - 1), yearOfColumn(qMax(1, columnsAfter)) };
}

QString removalQuestion(YearRange removed)
{
    const QString sentence = removed.oldest == removed.newest
        ? QStringLiteral("Θα διαγραφεί το έτος %1 με τα ποσά του.").arg(removed.oldest)
        : QStringLiteral("Θα διαγραφούν τα έτη %1-%2 με τα ποσά τους.").arg(removed.oldest).arg(removed.newest);
    return sentence + QStringLiteral(" Να γίνει η διαγραφή;");
}

EditStep resize(TextGrid &grid, int columns, bool marriedNewYears)
{
    EditStep step { {}, grid.colCount(), columns };
    if (columns < step.columnsBefore) {
        // The cut cells' texts, so that an undo brings the years back as they were.
        for (int column = columns; column < step.columnsBefore; ++column)
            for (int row = 0; row < grid.rowCount(); ++row)
                if (!grid.cellView(column, row).isEmpty())
                    step.changes.append(CellChange { QPoint(column, row), grid.cell(column, row), QString() });
        grid.setColCount(columns);
        return step;
    }
    grid.setColCount(columns);
    for (int column = step.columnsBefore; column < columns; ++column) {
        const int year = yearOfColumn(column);
        if (isTaxpayerColumn(column)) {
            step.changes.append(CellChange { QPoint(column, YearHeadingRow), QString(), yearHeading(year) });
            step.changes.append(CellChange { QPoint(column, PersonHeadingRow), QString(), TaxpayerHeading });
        } else {
            step.changes.append(CellChange {
                QPoint(column, PersonHeadingRow), QString(), marriedNewYears ? MarriedSpouseHeading : SpouseHeading });
        }
    }
    for (const CellChange &change : step.changes)
        grid.setCell(change.cell.x(), change.cell.y(), change.after);
    return step;
}

void apply(TextGrid &grid, const EditStep &step, bool forward)
{
    const TextGrid::ShapeBatch batch(grid);
    // Cells of columns that are not there are not written: the count comes first.
    grid.setColCount(forward ? step.columnsAfter : step.columnsBefore);
    for (const CellChange &change : step.changes)
        grid.setCell(change.cell.x(), change.cell.y(), forward ? change.after : change.before);
}

} // namespace YearColumns
