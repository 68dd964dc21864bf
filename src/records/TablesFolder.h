#pragma once

#include "base/Status.h"

#include <QString>
#include <QStringList>

// The data folder "Tables" under the working directory and the names of the files
// kept in it. An AFM becomes part of a file name, so it is checked first: whatever
// reaches the disk stays inside the folder.
namespace TablesFolder {

inline const QString Name = QStringLiteral("Tables");

// Refuses a text that is not a plain file name: empty, a path separator, "..", ":",
// a control character, a character that no Windows file name may hold (< > " | ? *),
// a blank at either end, or a device name such as CON or LPT1.
Status checkAfm(const QString &afm);

// The file of that name inside the folder: the folder, "/", the name. Unlike
// QDir::filePath, a name starting with ":" or "/" stays inside the folder, and the
// result is never a Qt resource path (a relative folder starting with ":" gets "./").
// For names from a listing of the folder or checked by checkAfm.
QString fileIn(const QString &folder, const QString &name);

// folder/AFM.cst and folder/AFM_yearTag.grd; the AFM must have passed checkAfm.
QString taxpayerFile(const QString &folder, const QString &afm);
QString worksheetFile(const QString &folder, const QString &afm, const QString &yearTag);

// The names of the plain files in the folder that match the pattern (such as
// "*.cst"), hidden ones included, in name order ignoring case; none when the folder
// is missing.
QStringList fileNames(const QString &folder, const QString &pattern);

// Creates the folder when it is missing.
Status ensureExists(const QString &folder);

} // namespace TablesFolder
