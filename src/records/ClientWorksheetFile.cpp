/*
 * Reads, backs up and writes one client's worksheet grid file together with its E1 side file. load
 * fills the Worksheet from the grid file and the kept values from the side file, then brings the
 * worksheet's year columns and totals up to date. keepBackup copies both files into a Backup
 * subfolder under a timestamped name, so it belongs before save. save makes sure the folder
 * exists, writes the grid, and writes the side file only when there are kept values. fileOf names
 * the file from the tables folder, the AFM and the build's file year.
 */
#include "records/ClientWorksheetFile.h"

#include "base/BuildYear.h"
#include "records/E1SideFile.h"
#include "records/GridFile.h"
#include "records/TablesFolder.h"
#include "worksheet/KeptE1Values.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ClientWorksheetFile {

namespace {

Status copyFile(const QString &from, const QString &to)
{
    // QFile::copy does not overwrite an existing target, so any file of that name is removed
    // first; two backups in the same second leave only the later one.
    QFile::remove(to);
    QFile source(from);
    if (!source.copy(to))
        return Status::failure(QStringLiteral("Δεν κρατήθηκε αντίγραφο ασφαλείας του «%1» στο «%2»: %3")
                                   .arg(from, to, source.errorString()));
    return Status::success();
}

} // namespace

QString fileOf(const QString &tablesFolder, const QString &afm)
{
    return TablesFolder::worksheetFile(tablesFolder, afm, BuildYear::FileYear);
}

Status load(const QString &fileName, Worksheet &worksheet, KeptE1Values &kept, bool *existed, QString *sideProblem)
{
    // The outputs are reset first, so a missing file or a refused grid leaves no kept values or
    // side problem from an earlier call.
    sideProblem->clear();
    kept.clear();
    *existed = QFileInfo(fileName).isFile();
    if (!*existed)
        return Status::success();
    if (Status loaded = GridFile::load(fileName, worksheet.grid(), GridFile::worksheetLimits()); !loaded)
        return loaded;
    // The side file is read only after the grid loaded; a damaged side file never fails the load
    // and is reported through sideProblem instead.
    const E1SideFile::Loaded side = E1SideFile::load(E1SideFile::fileFor(fileName));
    *sideProblem = side.problem;
    kept = side.kept;
    // Whatever the file held there, the cell at (0, YearHeadingRow) is set back to the first row
    // caption before the years and totals are rebuilt from the grid.
    worksheet.grid().setCell(0, WorksheetLayout::YearHeadingRow, WorksheetLayout::rowCaptions().at(0));
    worksheet.yearsFollowColumnCount();
    worksheet.recalculateTotals();
    worksheet.markOpened();
    return Status::success();
}

Status keepBackup(const QString &fileName, const QDateTime &when)
{
    const QFileInfo info(fileName);
    if (!info.isFile())
        return Status::success();
    const QString folder = info.absolutePath() + QStringLiteral("/Backup");
    if (!QDir().mkpath(folder))
        return Status::failure(QStringLiteral("Δεν δημιουργήθηκε ο φάκελος αντιγράφων ασφαλείας «%1».").arg(folder));
    QString base = info.fileName();
    // Dropping the extension lets the timestamp go before a new ".grd", so "name.grd" is backed up
    // as "Backup/name.<yyyyMMdd-HHmmss>.grd".
    base.chop(4); // ".grd"
    const QString target = folder + QLatin1Char('/') + base + QLatin1Char('.')
        + when.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".grd");
    if (Status copied = copyFile(fileName, target); !copied)
        return copied;
    const QString side = E1SideFile::fileFor(fileName);
    // The side backup is named with fileFor on the backup target, so it pairs with the backup grid
    // file just as the live side file pairs with the worksheet.
    if (QFileInfo(side).isFile())
        return copyFile(side, E1SideFile::fileFor(target));
    return Status::success();
}

Status save(const Worksheet &worksheet, const KeptE1Values &kept, const QString &fileName)
{
    if (Status folder = TablesFolder::ensureExists(QFileInfo(fileName).absolutePath()); !folder)
        return folder;
    if (Status saved = GridFile::save(worksheet.grid(), fileName); !saved)
        return saved;
    // With no kept values no side file is written, and any side file already there is left as it
    // is.
    if (kept.isEmpty())
        return Status::success();
    return E1SideFile::save(kept, E1SideFile::fileFor(fileName));
}

} // namespace ClientWorksheetFile
