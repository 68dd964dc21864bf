#pragma once

#include "base/Status.h"

#include <QDateTime>
#include <QList>
#include <QString>

// Earlier versions of a worksheet file: before a save replaces it, the file (with its
// side file of kept E1 values) is copied into the folder "Backup" beside it as
// NAME.<yyyyMMdd-HHmmss-zzz>.grd (and NAME.<...>.e1.json); the newest ones are kept.
namespace WorksheetBackups {

inline constexpr int Kept = 10;

struct Version
{
    QString path;
    QDateTime time;
};

QString folderFor(const QString &worksheetFile);

// Copies the file and its side file into the backup folder, then keeps only the newest
// `keep` versions. A missing file needs no backup. A copy that cannot be written (a
// full disk) is a failure naming the file; what was half written is removed.
Status keep(const QString &worksheetFile, int keep = Kept);

// The versions of that worksheet, newest first.
QList<Version> list(const QString &worksheetFile);

// Puts a version back as the worksheet file, as a save does: the file it replaces is
// kept as a version first; the version's side file comes with it (and when it had
// none, the worksheet's side file goes, kept in the backup).
Status restore(const Version &version, const QString &worksheetFile, int keep = Kept);

} // namespace WorksheetBackups
