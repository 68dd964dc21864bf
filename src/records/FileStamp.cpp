/*
 * Stamps a file by its existence, size, UTC modification time and a SHA-256 of its bytes, and
 * stamps a worksheet together with its E1 side file.
 */
#include "records/FileStamp.h"

#include "records/E1SideFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

FileStamp FileStamp::of(const QString &fileName)
{
    FileStamp stamp;
    const QFileInfo info(fileName);
    if (!info.isFile())
        return stamp;
    stamp.exists = true;
    stamp.size = info.size();
    stamp.modified = info.lastModified().toUTC();
    QFile file(fileName);
    // A file that exists but cannot be opened keeps an empty hash, so its stamp still compares by
    // size and time.
    if (file.open(QIODevice::ReadOnly)) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(&file);
        stamp.hash = hash.result();
    }
    return stamp;
}

WorksheetStamp WorksheetStamp::of(const QString &worksheetFile)
{
    return { FileStamp::of(worksheetFile), FileStamp::of(E1SideFile::fileFor(worksheetFile)) };
}
