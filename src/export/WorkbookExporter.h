#pragma once

#include "base/Status.h"
#include "export/ExportHeader.h"
#include "export/SheetPlan.h"

class TextGrid;

// The worksheet as a printable .xlsx workbook of one sheet, laid out by SheetPlan:
// amounts as numbers shown 1.234,56 in a Greek spreadsheet, 8-point text, grey
// caption column and total rows, landscape pages with 15-point margins, no footer
// margin, gridlines printed, and a page break before every page band.
namespace WorkbookExporter {

// The sheet's number format for amounts; a Greek spreadsheet shows it as "#.##0,00".
inline constexpr const char *AmountFormat = "#,##0.00";
// Columns A.. of the sheet that get the amount format and small font.
inline constexpr int FormattedColumns = 255;
inline constexpr double FontSize = 8.0;
inline constexpr double MarginPoints = 15.0;
// Grey levels of the shades (red, green and blue alike).
inline constexpr int LightGrey = 230;
inline constexpr int DarkGrey = 200;
// The most characters a spreadsheet cell holds.
inline constexpr int MaxCellText = 32767;

// Writes the workbook to fileName, replacing it only once the whole workbook is
// written; on failure an existing file is left as it was.
Status write(const SheetPlan::Plan &plan, const QString &fileName);

Status save(const TextGrid &worksheet, const ExportHeader &header, const QString &fileName);

} // namespace WorkbookExporter
