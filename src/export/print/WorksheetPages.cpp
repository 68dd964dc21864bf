#include "export/print/WorksheetPages.h"

#include "base/Amount.h"

namespace WorksheetPages {

QVector<Page> pages(const SheetPlan::Plan &plan)
{
    QVector<Page> result(qMax(1, plan.pageCount));
    for (const SheetPlan::Merge &merge : plan.merges) {
        const int page = merge.row / SheetPlan::PageRows;
        if (page >= result.size())
            continue;
        SheetPlan::Merge local = merge;
        local.row = merge.row % SheetPlan::PageRows;
        result[page].merges.append(local);
    }
    for (const SheetPlan::Cell &cell : plan.cells) {
        const int page = cell.row / SheetPlan::PageRows;
        if (page >= result.size() || cell.column >= ColumnsPerPage)
            continue;
        PrintedCell printed;
        printed.row = cell.row % SheetPlan::PageRows;
        printed.column = cell.column;
        printed.shade = cell.shade;
        switch (cell.kind) {
        case SheetPlan::Cell::Blank:
            break;
        case SheetPlan::Cell::Text:
            printed.text = cell.text;
            break;
        case SheetPlan::Cell::Number:
            printed.text = formatAmount(cell.number);
            printed.amount = true;
            break;
        }
        result[page].cells.append(printed);
    }
    return result;
}

} // namespace WorksheetPages
