#pragma once

#include "base/Status.h"
#include "worksheet/KeptE1Values.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Unsaved edits of a worksheet window, written aside every half minute so that a crash
// or a power cut loses at most that much. One file per window in the folder
// Tables/Recovery, never the worksheet file itself: UTF-8 JSON with the program that
// wrote it (user, host, pid), the time, the worksheet it belongs to, its cells and
// its kept E1 values (the side file's JSON, inline since format 2; format 1 held it as
// a string and is still read). The portal password is never part of it.
struct RecoverySnapshot
{
    QString user;
    QString host;
    qint64 pid = 0;
    QDateTime saved;
    // The worksheet file the edits belong to; empty for one never saved.
    QString worksheetFile;
    QString afm;
    QString name;
    int columns = 0;
    int rows = 0;
    // Column by column, as the grid file holds them.
    QStringList cells;
    KeptE1Values kept;
};

namespace RecoveryFile {

inline constexpr int Format = 2;
// Files of this format and later are read.
inline constexpr int OldestFormat = 1;

QString folderIn(const QString &tablesFolder);
// A new name for a window of this program in that folder.
QString newFileName(const QString &folder);

QByteArray serialize(const RecoverySnapshot &snapshot);
// The same with the kept values already as keptJson(snapshot.kept) gives them, so that
// a writer serialises them again only when they change.
QByteArray serialize(const RecoverySnapshot &snapshot, const QByteArray &keptValuesJson);
QByteArray keptJson(const KeptE1Values &kept);
// Any bytes: the snapshot, or nullopt with the reason in Greek. The shape stays within
// the worksheet's (at most its columns and rows, every cell present).
std::optional<RecoverySnapshot> parse(const QByteArray &bytes, QString *reason);

// Written at once or not at all (beside it, then renamed).
Status write(const QString &fileName, const RecoverySnapshot &snapshot);
Status writeBytes(const QString &fileName, const QByteArray &bytes);

struct Found
{
    QString fileName;
    RecoverySnapshot snapshot;
};
// The recovery files in the folder left by a program of this machine that no longer
// runs; files of other machines (a shared folder) and damaged ones are passed over.
QList<Found> leftBehind(const QString &folder);

// "Βρέθηκαν αλλαγές που δεν αποθηκεύτηκαν στο φύλλο «X» (ΟΝΟΜΑ), από 13/12/2026 21:05..."
QString offerText(const RecoverySnapshot &snapshot);

} // namespace RecoveryFile
