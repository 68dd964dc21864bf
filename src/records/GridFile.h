#pragma once

#include "base/Status.h"

#include <QByteArray>
#include <QString>

#include <limits>

class TextGrid;

// The grid file (".grd"): line 1 the column count C, line 2 the row count R, then
// every cell column by column, one per line, CR LF, code page 1253.
namespace GridFile {

QByteArray serialize(const TextGrid &grid);

// A cell holding a line break would take two lines of the file and move every
// later cell: such a grid is refused (the message names the cell), nothing written.
Status checkWritable(const TextGrid &grid, const QString &fileName = QString());

// Replaces any file of that name, atomically: a failed save leaves the old file
// intact, and a grid that checkWritable refuses leaves it untouched.
Status save(const TextGrid &grid, const QString &fileName);

// The largest shape a file may declare for the grid it is read into.
struct ShapeLimits
{
    int maxColumns = std::numeric_limits<int>::max();
    int maxRows = std::numeric_limits<int>::max();
};

// The worksheet: at most WorksheetLayout::MaxColumnCount columns and its 40 rows.
ShapeLimits worksheetLimits();

// Reads a grid file into the grid. No file of that name: nothing changes, success.
// The column count becomes C; the row count rises to R but never falls; rows from R
// on keep their texts; a file cut short leaves the remaining cells empty; lines after
// the last cell are ignored; control characters within a line are taken out of
// its cell (CellText::cleaned). Refused before the grid is touched: a file whose first
// or second line is not a count, one whose shape exceeds the limits, and one that
// declares far more than it holds (C, R and C x R may exceed its cell lines by at
// most ShortFileAllowance), so a few damaged bytes never ask for millions of cells.
inline constexpr qint64 ShortFileAllowance = 4096;
Status load(const QString &fileName, TextGrid &grid, ShapeLimits limits = {});
Status deserialize(
    const QByteArray &bytes, TextGrid &grid, const QString &fileName = QString(), ShapeLimits limits = {});

} // namespace GridFile
