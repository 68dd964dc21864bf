#include "worksheet/YearApply.h"

#include "base/Dialogs.h"
#include "base/E1Values.h"
#include "worksheet/CellEditHistory.h"
#include "worksheet/KeptYear.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetLayout.h"
#include "worksheet/YearComputation.h"
#include "worksheet/YearRules.h"

Status applyYear(Worksheet &worksheet, int year, const E1Values &values)
{
    if (!YearComputation::holdsYear(worksheet.grid(), year)) {
        worksheet.recalculateTotals();
        return Status::success();
    }
    // The year's computed cells as they were: the computation is one step of the
    // undo history, so an undo after it takes the new values back out, and an
    // older edit's text can never be put back over them.
    const TextGrid &grid = worksheet.grid();
    QList<CellChange> changes;
    for (const int column : {WorksheetLayout::taxpayerColumn(year), WorksheetLayout::spouseColumn(year)})
        for (int row = 0; row < grid.rowCount(); ++row)
            if (YearRules::isYearRow(row))
                changes.append(CellChange{QPoint(column, row), grid.cell(column, row), QString()});
    // The computation may fill codes of its own (the residence); the fetch's set stays as read.
    E1Values working = values;
    bool applied = false;
    const Status status = applyYear(worksheet.grid(), working, year, &applied);
    if (!applied)
        return status;
    // A cell of the user's stopped the totals: told as every recalculation tells it.
    if (!status)
        worksheet.dialogs().showMessage(status.message());
    for (CellChange &change : changes)
        change.after = grid.cell(change.cell.x(), change.cell.y());
    worksheet.history().record(changes);
    return Status::success();
}
