#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// What a file looked like when it was read: whether it existed, its size, its time and
// a hash of its bytes. Comparing a fresh stamp with the one taken at loading tells
// whether someone else changed the file meanwhile; the hash catches a change that
// kept size and time (a copy with its time preserved, a coarse clock on a share).
struct FileStamp
{
    bool exists = false;
    qint64 size = 0;
    QDateTime modified;
    QByteArray hash;

    static FileStamp of(const QString &fileName);
    bool operator==(const FileStamp &other) const = default;
};

// A worksheet file and its side file of kept E1 values, stamped together.
struct WorksheetStamp
{
    FileStamp grid;
    FileStamp side;

    static WorksheetStamp of(const QString &worksheetFile);
    bool operator==(const WorksheetStamp &other) const = default;
};
