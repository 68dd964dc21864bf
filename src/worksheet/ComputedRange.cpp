#include "worksheet/ComputedRange.h"

#include "base/Amount.h"
#include "worksheet/TextGrid.h"
#include "worksheet/WorksheetLayout.h"

using namespace WorksheetLayout;

namespace ComputedRange {

bool readsBack(const QString &text)
{
    return text.isEmpty() || parseAmount(text).has_value();
}

QString beyondRangeMessage(int column, int row, const QString &text)
{
    const QString person = isTaxpayerColumn(column) ? TaxpayerHeading : SpouseHeading;
    const QString caption = rowCaptions().value(row).trimmed();
    QString where = QStringLiteral("έτος %1, %2").arg(yearOfColumn(column)).arg(person);
    if (!caption.isEmpty())
        where += QStringLiteral(", «%1»").arg(caption);
    return notAnAmountMessage(text)
        + QStringLiteral(" Κελί: %1 (στήλη %2, γραμμή %3). Ο υπολογισμός σταμάτησε και το φύλλο έμεινε όπως ήταν.")
              .arg(where)
              .arg(column)
              .arg(row);
}

Status changeAllOrNothing(TextGrid &grid, const std::function<Status(TextGrid &copy)> &change)
{
    TextGrid copy(grid.colCount(), grid.rowCount());
    copy.setFixedRows(grid.fixedRows());
    copy.setFixedColumns(grid.fixedColumns());
    for (int column = 0; column < grid.colCount(); ++column)
        for (int row = 0; row < grid.rowCount(); ++row)
            copy.setCell(column, row, grid.cell(column, row));
    const Status status = change(copy);
    if (!status)
        return status;
    // Only changed cells are written, so views and the changed state hear of them alone.
    for (int column = 0; column < grid.colCount(); ++column)
        for (int row = 0; row < grid.rowCount(); ++row)
            grid.setCell(column, row, copy.cell(column, row));
    return status;
}

} // namespace ComputedRange
