#pragma once

#include "base/Status.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The line discipline shared by every data file of the Tables folder: code page 1253,
// one item per line, each line ended by CR LF.
namespace LineFile {

// The lines of a file's bytes. A line ends at LF; a CR right before it is dropped.
// A last line without a line end still counts; nothing follows the last line end.
QList<QByteArray> splitLines(const QByteArray &bytes);

// Every line encoded and ended by CR LF.
QByteArray joinLines(const QStringList &lines);

// Reads the whole file; a file that cannot be opened is a failure naming it.
Status readBytes(const QString &fileName, QByteArray *bytes);
Status readLines(const QString &fileName, QStringList *lines);

// Replaces the file in one step (written beside it, then renamed over it), so a
// failed write leaves the previous file as it was.
Status writeBytes(const QString &fileName, const QByteArray &bytes);
Status writeLines(const QString &fileName, const QStringList &lines);

} // namespace LineFile
