#pragma once

#include "export/SheetPlan.h"

#include <QString>
#include <QVector>

// The workbook's page plan cut into printed pages: each page holds its own band of
// sheet rows (header rows 0..2, worksheet rows at 3..36) and sheet columns A..K, with
// the text each cell shows.
namespace WorksheetPages {

inline constexpr int ColumnsPerPage = SheetPlan::LastHeaderColumn + 1;
// Rows that carry something: the three header rows and the worksheet rows.
inline constexpr int PrintedRows = SheetPlan::HeaderRows + SheetPlan::ExportedRows;

struct PrintedCell
{
    int row = 0;    // within the page, 0 = first header row
    int column = 0; // 0 = A
    QString text;   // as shown: amounts in the Greek format
    bool amount = false; // right-aligned
    SheetPlan::Shade shade = SheetPlan::Shade::None;
};

struct Page
{
    QVector<PrintedCell> cells;
    QVector<SheetPlan::Merge> merges; // rows within the page
};

QVector<Page> pages(const SheetPlan::Plan &plan);

} // namespace WorksheetPages
