/*
 * Saves a worksheet grid and, optionally, its side file of kept values. It first checks that the
 * grid can be written and keeps a backup of the current files. It then writes both files through
 * QSaveFile, so the real files are replaced only on commit. Each failure returns a Status with a
 * Greek message, and the later steps are skipped.
 */
#include "records/WorksheetWrite.h"

#include "records/E1SideFile.h"
#include "records/GridFile.h"

#include <QSaveFile>

namespace WorksheetWrite {

namespace {

bool writeAll(QSaveFile &file, const QByteArray &bytes)
{
    // Opening, the full write and the flush must all succeed; a short write counts as a failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

Status failed(const QSaveFile &file)
{
    return Status::failure(QStringLiteral("Δεν ήταν δυνατή η αποθήκευση του αρχείου «%1»: %2. "
                                          "Ο δίσκος μπορεί να είναι γεμάτος ή ο κοινόχρηστος φάκελος μη διαθέσιμος. "
                                          "Το προηγούμενο αρχείο έμεινε ανέπαφο.")
                               .arg(file.fileName(), file.errorString()));
}

} // namespace

Status write(const TextGrid &grid, const KeptE1Values *kept, const QString &fileName, int keepBackups)
{
    if (Status status = GridFile::checkWritable(grid, fileName); !status)
        return status;
    if (Status backedUp = WorksheetBackups::keep(fileName, keepBackups); !backedUp)
        return Status::failure(
            backedUp.message() + QStringLiteral(" Η αποθήκευση δεν έγινε· το αρχείο έμεινε όπως ήταν."));
    // A null or empty set of values leaves the side file untouched, neither written nor removed.
    const bool withSide = kept && !kept->isEmpty();
    QSaveFile gridFile(fileName);
    QSaveFile sideFile(E1SideFile::fileFor(fileName));
    // Both files are written and flushed before either is committed, so a failed write leaves both
    // old files in place; an uncommitted QSaveFile discards its temporary file.
    if (!writeAll(gridFile, GridFile::serialize(grid)))
        return failed(gridFile);
    if (withSide && !writeAll(sideFile, E1SideFile::toJson(*kept)))
        return failed(sideFile);
    // The grid file is committed first, then the side file.
    if (!gridFile.commit())
        return failed(gridFile);
    if (withSide && !sideFile.commit())
        return failed(sideFile);
    return Status::success();
}

} // namespace WorksheetWrite
