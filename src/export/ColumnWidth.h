#pragma once

#include <QString>

// Column widths of the workbook, in the spreadsheet's unit (characters of the default
// 11-point font's widest digit, 7 pixels; the cell's own padding is added on top when
// the file is written). The writing library cannot measure text, so the width that
// fits a text shown at 8 points is estimated from the typical advance of each kind of
// character, with a margin for a wider substitute font.
namespace ColumnWidth {

// The spreadsheet's default width of a column.
inline constexpr double Default = 8.43;
// The height of a row of 8-point text, in points.
inline constexpr double SmallFontRowHeight = 11.25;

// The width that shows the whole text at 8 points; 0 for the empty text.
double fitting(const QString &shownText);

} // namespace ColumnWidth
