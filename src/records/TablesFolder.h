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
