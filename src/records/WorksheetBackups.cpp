/*
 * Keeps time-stamped copies of a worksheet file and its E1 side file in a "Backup" folder beside
 * it, lists them and restores one. keep copies both through copyFile, then calls list, which
 * returns the versions newest first, and deletes those past the count with removeVersion. restore
 * reads the chosen version into memory, then calls keep so the current file becomes a version,
 * then writes both files through QSaveFile. Each version's name carries its time in StampFormat,
 * and list parses it back.
 */
#include "records/WorksheetBackups.h"

#include "records/E1SideFile.h"
#include "records/TablesFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

namespace {

// The stamp is all fixed-width digits down to milliseconds, which is the shape the pattern in list
// expects.
const QString StampFormat = QStringLiteral("yyyyMMdd-HHmmss-zzz");

// Only a trailing ".grd" is removed, in any case, so "A.GRD" gives "A" and "A.txt" stays whole.
QString baseName(const QString &worksheetFile)
{
    QString name = QFileInfo(worksheetFile).fileName();
    if (name.endsWith(QLatin1String(".grd"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

// The whole file is read into memory. QSaveFile replaces the target only on a successful commit,
// so a failed write leaves no partial copy under the target name.
Status copyFile(const QString &from, const QString &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return Status::failure(
            QStringLiteral("Δεν ήταν δυνατή η ανάγνωση του αρχείου «%1»: %2").arg(from, source.errorString()));
    const QByteArray bytes = source.readAll();
    QSaveFile target(to);
    if (target.open(QIODevice::WriteOnly) && target.write(bytes) == bytes.size() && target.commit())
        return Status::success();
    return Status::failure(
        QStringLiteral("Δεν ήταν δυνατή η φύλαξη αντιγράφου στο «%1»: %2").arg(to, target.errorString()));
}

// Results are ignored, so a version without a side file is removed without complaint.
void removeVersion(const QString &path)
{
    QFile::remove(path);
    QFile::remove(E1SideFile::fileFor(path));
}

} // namespace

namespace WorksheetBackups {

QString folderFor(const QString &worksheetFile)
{
    // The backup folder sits in the worksheet's own directory, given as an absolute path.
    return QFileInfo(worksheetFile).absoluteDir().filePath(QStringLiteral("Backup"));
}

QList<Version> list(const QString &worksheetFile)
{
    // The base name is escaped so any regex characters in it match literally. With base "A",
    // "A.<stamp>.grd" matches but "AB.<stamp>.grd" does not.
    const QRegularExpression pattern(QStringLiteral("^") + QRegularExpression::escape(baseName(worksheetFile))
        + QStringLiteral("\\.(\\d{8}-\\d{6}-\\d{3})\\.grd$"));
    const QDir folder(folderFor(worksheetFile));
    QList<Version> versions;
    // A missing backup folder gives no names, so the result is an empty list.
    for (const QString &name : TablesFolder::fileNames(folder.path(), QStringLiteral("*.grd"))) {
        const QRegularExpressionMatch match = pattern.match(name);
        if (!match.hasMatch())
            continue;
        // A stamp with the right digits but an impossible value, such as month 13, parses as
        // invalid and is skipped.
        const QDateTime time = QDateTime::fromString(match.captured(1), StampFormat);
        if (time.isValid())
            versions.append({ folder.filePath(name), time });
    }
    // Newest first, so keep can delete every entry from index `keep` onward.
    std::sort(versions.begin(), versions.end(), [](const Version &a, const Version &b) { return a.time > b.time; });
    return versions;
}

Status keep(const QString &worksheetFile, int keep)
{
    // A missing worksheet is not backed up, and no old versions are pruned.
    if (!QFileInfo(worksheetFile).isFile())
        return Status::success();
    const QString folder = folderFor(worksheetFile);
    if (Status made = TablesFolder::ensureExists(folder); !made)
        return made;
    // Two saves within one millisecond still get two names.
    QDateTime time = QDateTime::currentDateTime();
    QString target;
    // Each try adds one millisecond until a free name is found.
    do {
        target = QDir(folder).filePath(
            baseName(worksheetFile) + QLatin1Char('.') + time.toString(StampFormat) + QStringLiteral(".grd"));
        time = time.addMSecs(1);
    } while (QFileInfo::exists(target));
    if (Status copied = copyFile(worksheetFile, target); !copied)
        return copied;
    const QString side = E1SideFile::fileFor(worksheetFile);
    if (QFileInfo(side).isFile()) {
        if (Status copied = copyFile(side, E1SideFile::fileFor(target)); !copied) {
            // If the side file cannot be copied, the grid copy is removed too, so a version is
            // never kept without its side file.
            QFile::remove(target);
            return copied;
        }
    }
    // The list is taken after the copy, so the new version counts. At least one version always
    // stays: keep 0 acts as 1, and keep 10 with 11 versions removes only index 10, the oldest.
    const QList<Version> versions = list(worksheetFile);
    for (qsizetype i = std::max(keep, 1); i < versions.size(); ++i)
        removeVersion(versions.at(i).path);
    return Status::success();
}

// The version is read into memory before keep runs, because keep's pruning may delete this very
// version, for example the oldest when the limit is reached.
Status restore(const Version &version, const QString &worksheetFile, int keepCount)
{
    QFile grid(version.path);
    if (!grid.open(QIODevice::ReadOnly))
        return Status::failure(
            QStringLiteral("Δεν ήταν δυνατή η ανάγνωση του αρχείου «%1»: %2").arg(version.path, grid.errorString()));
    const QByteArray gridBytes = grid.readAll();
    const QString versionSide = E1SideFile::fileFor(version.path);
    QByteArray sideBytes;
    const bool hasSide = QFileInfo(versionSide).isFile();
    if (hasSide) {
        QFile side(versionSide);
        if (!side.open(QIODevice::ReadOnly))
            return Status::failure(
                QStringLiteral("Δεν ήταν δυνατή η ανάγνωση του αρχείου «%1»: %2").arg(versionSide, side.errorString()));
        sideBytes = side.readAll();
    }
    // The file about to be replaced becomes a version first. If that backup fails, nothing is
    // restored.
    if (Status kept = keep(worksheetFile, keepCount); !kept)
        return kept;
    // Both written in full before either replaces its file.
    QSaveFile gridOut(worksheetFile);
    QSaveFile sideOut(E1SideFile::fileFor(worksheetFile));
    auto failed = [&](const QSaveFile &file) {
        return Status::failure(QStringLiteral("Η επαναφορά της έκδοσης δεν έγινε: το αρχείο «%1» δεν γράφτηκε (%2). "
                                              "Το αρχείο έμεινε όπως ήταν.")
                                   .arg(file.fileName(), file.errorString()));
    };
    // Both files are written and flushed before either is committed, so a failed write discards
    // the uncommitted temporary files and leaves both originals.
    if (!gridOut.open(QIODevice::WriteOnly) || gridOut.write(gridBytes) != gridBytes.size() || !gridOut.flush())
        return failed(gridOut);
    if (hasSide
        && (!sideOut.open(QIODevice::WriteOnly) || sideOut.write(sideBytes) != sideBytes.size() || !sideOut.flush()))
        return failed(sideOut);
    // The grid is committed first; the side file is committed only after it.
    if (!gridOut.commit())
        return failed(gridOut);
    if (hasSide) {
        if (!sideOut.commit())
            return failed(sideOut);
    } else {
        // The version had no side file, so the worksheet's side file goes; keep above already
        // copied it into the backup.
        QFile::remove(E1SideFile::fileFor(worksheetFile));
    }
    return Status::success();
}

} // namespace WorksheetBackups
