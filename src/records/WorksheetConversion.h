#pragma once

#include "base/Status.h"
#include "records/TablesFolder.h"

#include <QString>
#include <QStringList>

// The start-up conversion of the previous file year's worksheets into the current
// year's: the new tax year's two columns are put right after the caption column.
namespace WorksheetConversion {

// "Conver2026Done.txt": its presence in the folder means the conversion has run.
QString markerName();

// Writes target from source with the columns of the newest tax year added after
// column 0 (headings "_2025_", "Υπόχρεου" and "Συζύγου", amounts empty). An existing
// target is never replaced: success with *converted false. A source wider than the
// widest worksheet less one year, or with more than its 40 rows, is refused.
Status convertWorksheetFile(const QString &source, const QString &target, bool *converted = nullptr);

// Once per folder: converts every "*.grd" whose name holds "_" + previous file year
// into the name with the current file year, then writes the marker. A missing folder
// does nothing. The old files stay. Returns a message per file that could not be
// converted; the others are converted all the same.
QStringList convertPreviousYearWorksheets(const QString &folder = TablesFolder::Name);

} // namespace WorksheetConversion
