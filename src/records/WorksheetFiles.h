#pragma once

#include "records/TablesFolder.h"

#include <QString>

class Dialogs;
class KeptE1Values;
class TextGrid;
class Worksheet;
class WorksheetSession;

// Saving and opening the worksheet of the worksheet window: one grid file
// AFM + "_" + file year + ".grd" per taxpayer in the Tables folder.
namespace WorksheetFiles {

extern const QString NoAfmMessage;
extern const QString OverwriteQuestion;
extern const QString SavedMessage;
extern const QString SaveAsFilter;

// Saves the worksheet grid under the AFM: refuses an empty or unusable AFM, creates
// the folder, asks before replacing an existing file and reports the outcome.
// Returns whether the file was written. Right after the grid file, the kept E1 values
// (when given and not empty) go to its side file; with none kept an existing side file
// is left as it is. The file replaced is kept in the backup folder; a failed write
// (full disk, a share gone) leaves the old files and is reported.
// With a session (the window's file): a file opened only for reading is not written
// over (the user may save a copy with «Αποθήκευση ως...»); a file that someone else
// changed since it was read asks ChangedQuestion (Αντικατάσταση, Αποθήκευση ως...,
// Άκυρο) before anything is written; a file of another AFM is claimed first.
bool saveWorksheet(const TextGrid &grid, const QString &afm, const QString &yearTag, Dialogs &dialogs,
    const QString &folder = TablesFolder::Name, const KeptE1Values *kept = nullptr,
    WorksheetSession *session = nullptr);

// Loads the file into the worksheet (a missing file changes nothing), puts the
// top-left caption back, sets the year boxes from the column count without
// rebuilding the columns and recalculates; the worksheet then counts as unchanged
// (Worksheet::markOpened). A file that cannot be read is reported
// and leaves the worksheet as it was. When kept is given it receives the E1 values of
// the side file (none when there is no side file); a damaged side file is reported
// and ignored, and the worksheet opens all the same.
bool openWorksheetFile(Worksheet &worksheet, const QString &fileName, KeptE1Values *kept = nullptr);

} // namespace WorksheetFiles
