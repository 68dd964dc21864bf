#include "worksheet/WorksheetCellLook.h"

#include "worksheet/TextGrid.h"
#include "worksheet/WorksheetLayout.h"

using namespace WorksheetLayout;

WorksheetCellLook worksheetCellLook(const TextGrid &grid, int column, int row)
{
    WorksheetCellLook look;
    const QString text = grid.cell(column, row);
    look.text = text == MarriedSpouseHeading ? SpouseHeading : text;

    if (isEmphasisedRow(row))
        look.grey = WorksheetCellLook::EmphasisGrey;
    else if (column == 0)
        look.grey = WorksheetCellLook::CaptionGrey;
    look.bold = isEmphasisedRow(row);

    if (column == 0) {
        look.placement = WorksheetCellLook::Placement::Left;
        // Spelled right on screen; the cell (and so the files) keep the caption as it is.
        if (look.text.startsWith(QStringLiteral("Αγορα ")))
            look.text.replace(0, 5, QStringLiteral("Αγορά"));
    } else if (row == YearHeadingRow) {
        // The label is the taxpayer column's heading without its underscores; a
        // taxpayer column with no spouse column beside it shows none.
        const int taxpayer = isTaxpayerColumn(column) ? column : column - 1;
        look.text.clear();
        if (taxpayer + 1 < grid.colCount()) {
            look.placement = WorksheetCellLook::Placement::OverYearPair;
            look.pairFirstColumn = taxpayer;
            look.text = grid.cell(taxpayer, YearHeadingRow).remove(QLatin1Char('_'));
        } else {
            look.placement = WorksheetCellLook::Placement::Centre;
        }
    } else if (row == PersonHeadingRow) {
        look.placement = WorksheetCellLook::Placement::Centre;
        if (text == MarriedSpouseHeading)
            look.tickBox = WorksheetCellLook::TickBox::Ticked;
        else if (text == SpouseHeading)
            look.tickBox = WorksheetCellLook::TickBox::Empty;
    }
    return look;
}
