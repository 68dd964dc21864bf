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

// The message when a written file could not be opened: it names where the file is.
QString notOpenedMessage(const QString &path);

// The name offered for a workbook: AFM + "_" + the file year + ".xlsx" ("_2026.xlsx"
// without an AFM). The AFM must pass ExportFileName::checkAfm.
QString workbookFileName(const QString &afm);

// The workbook goes to the file the user chose (replacing it in one step; a failed
// write keeps the earlier file). writtenPath receives the file's path once it is written.
Status toWorkbook(const TextGrid &worksheet, const ExportHeader &header, const QString &path, const FileOpener &open,
    QString *writtenPath = nullptr);

// "Tables/" + AFM + "_" + yearTag + ".csv" under the working directory, replacing any
// earlier export. An AFM that is not a plain file name is refused before any file is
// touched; the "Tables" folder must exist.
Status toCsv(const TextGrid &worksheet, const ExportHeader &header, const QString &yearTag, const FileOpener &open,
    QString *writtenPath = nullptr);
// The CSV goes to the file the user chose, replacing it; writtenPath as for toWorkbook.
Status toCsvFile(const TextGrid &worksheet, const ExportHeader &header, const QString &path, const FileOpener &open,
    QString *writtenPath = nullptr);

} // namespace WorksheetExport
