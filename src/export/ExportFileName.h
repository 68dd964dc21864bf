#pragma once

#include "base/Status.h"

#include <QString>

// Names of the files the exports write in the data folder.
namespace ExportFileName {

// The AFM becomes part of a file name in "Tables": it must be a plain name, with no
// path separator, "..", ":", the characters Windows forbids in names, control
// characters or blanks at either end. The empty AFM is allowed ("Tables/_2026.csv").
Status checkAfm(const QString &afm);

// "Tables/" + AFM + "_" + yearTag + ".csv".
QString csvFileName(const QString &afm, const QString &yearTag);

} // namespace ExportFileName
