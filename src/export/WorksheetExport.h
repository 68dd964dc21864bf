#pragma once

#include "base/Status.h"
#include "export/ExportHeader.h"

#include <QString>

#include <functional>

class TextGrid;

// The two export commands of the worksheet window, without the window: each writes
// its file and hands it to the desktop's default program through an opener, which
// returns false when no program could be started.
namespace WorksheetExport {

using FileOpener = std::function<bool(const QString &path)>;

// The workbook goes to a new file in tempFolder (the user's temporary folder in the
// program), never to the data folder: the user sees an unsaved workbook to print or
// save where they like. writtenPath receives the file's path once it is written.
Status toWorkbook(const TextGrid &worksheet, const ExportHeader &header, const QString &tempFolder,
                  const FileOpener &open, QString *writtenPath = nullptr);

// "Tables/" + AFM + "_" + yearTag + ".csv" under the working directory, replacing any
// earlier export. An AFM that is not a plain file name is refused before any file is
// touched; the "Tables" folder must exist.
Status toCsv(const TextGrid &worksheet, const ExportHeader &header, const QString &yearTag,
             const FileOpener &open, QString *writtenPath = nullptr);

} // namespace WorksheetExport
