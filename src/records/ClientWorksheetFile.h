#pragma once

#include "base/Status.h"

#include <QDateTime>
#include <QString>

class KeptE1Values;
class Worksheet;

// The worksheet file of one client of a many-clients run: Tables/<AFM>_2026.grd with
// its side file of kept E1 values. No questions are asked: the run works unattended,
// and the previous file is kept as a backup instead.
namespace ClientWorksheetFile {

// folder/<AFM>_<file year>.grd; the AFM must pass TablesFolder::checkAfm.
QString fileOf(const QString &tablesFolder, const QString &afm);

// Loads the client's worksheet and its kept values as the window opens them. A missing
// file leaves the new worksheet (the default years) and no kept values, *existed false.
// A file that cannot be read is refused, the worksheet untouched. A damaged side file
// gives no kept values and *sideProblem says so.
Status load(const QString &fileName, Worksheet &worksheet, KeptE1Values &kept, bool *existed, QString *sideProblem);

// Copies the worksheet file (and its side file, when there is one) into
// folder/Backup/ as <AFM>_2026.<yyyyMMdd-HHmmss>.grd before it is overwritten. A
// missing file needs no backup.
Status keepBackup(const QString &fileName, const QDateTime &when = QDateTime::currentDateTime());

// Writes the grid file, then the kept values beside it (when there are any), each at
// once or not at all.
Status save(const Worksheet &worksheet, const KeptE1Values &kept, const QString &fileName);

} // namespace ClientWorksheetFile
