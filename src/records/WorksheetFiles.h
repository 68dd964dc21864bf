#pragma once

#include "records/TablesFolder.h"

#include <QString>

class Dialogs;
class TextGrid;
class Worksheet;

// Saving and opening the worksheet of the worksheet window: one grid file
// AFM + "_" + file year + ".grd" per taxpayer in the Tables folder.
namespace WorksheetFiles {

extern const QString NoAfmMessage;
extern const QString OverwriteQuestion;
extern const QString SavedMessage;

// Saves the worksheet grid under the AFM: refuses an empty or unusable AFM, creates
// the folder, asks before replacing an existing file and reports the outcome.
// Returns whether the file was written.
bool saveWorksheet(const TextGrid &grid, const QString &afm, const QString &yearTag, Dialogs &dialogs,
                   const QString &folder = TablesFolder::Name);

// Loads the file into the worksheet (a missing file changes nothing), puts the
// top-left caption back, sets the year boxes from the column count without
// rebuilding the columns and recalculates; the worksheet then counts as unchanged
// (Worksheet::markOpened). A file that cannot be read is reported and leaves the
// worksheet as it was.
bool openWorksheetFile(Worksheet &worksheet, const QString &fileName);

} // namespace WorksheetFiles
