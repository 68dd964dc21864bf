/*
 * Lays out an empty worksheet grid from the WorksheetLayout constants: rows, columns, fixed areas,
 * row captions in column 0, and a year heading plus the two person headings for each year.
 */
#include "support/WorksheetGridFixture.h"

#include "worksheet/TextGrid.h"
#include "worksheet/WorksheetLayout.h"

using namespace WorksheetLayout;

void fillEmptyWorksheet(TextGrid &grid, int firstYear)
{
    grid.setColCount(0);
    grid.setRowCount(RowCount);
    grid.setColCount(columnCountFor(firstYear));
    grid.setFixedRows(FixedRows);
    grid.setFixedColumns(FixedColumns);
    const QStringList &captions = rowCaptions();
    for (int row = 0; row < captions.size(); ++row)
        grid.setCell(0, row, captions.at(row));
    // Years run from 2025 down to firstYear, each with its heading in the taxpayer column. When
    // firstYear is above 2025 the loop body never runs.
    for (int year = 2025; year >= firstYear; --year) {
        grid.setCell(taxpayerColumn(year), YearHeadingRow, yearHeading(year));
        grid.setCell(taxpayerColumn(year), PersonHeadingRow, TaxpayerHeading);
        grid.setCell(spouseColumn(year), PersonHeadingRow, SpouseHeading);
    }
}
