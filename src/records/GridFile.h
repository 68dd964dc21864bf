#pragma once

#include "base/Status.h"

#include <QByteArray>
#include <QString>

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

// Reads a grid file into the grid. No file of that name: nothing changes, success.
// The column count becomes C; the row count rises to R but never falls; rows from R
// on keep their texts; a file cut short leaves the remaining cells empty; lines after
// the last cell are ignored; control characters within a line are taken out of
// its cell (CellText::cleaned). A file whose first or second line is not a count is
// refused before the grid is touched.
Status load(const QString &fileName, TextGrid &grid);
Status deserialize(const QByteArray &bytes, TextGrid &grid, const QString &fileName = QString());

} // namespace GridFile
