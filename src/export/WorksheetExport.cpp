#include "export/WorksheetExport.h"

#include "export/CsvExporter.h"
#include "export/ExportFileName.h"
#include "export/WorkbookExporter.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

Status openWritten(const QString &path, const WorksheetExport::FileOpener &open, QString *writtenPath)
{
    if (writtenPath)
        *writtenPath = path;
    if (open && open(path))
        return Status::success();
    return Status::failure(QStringLiteral("Το αρχείο «%1» γράφτηκε, αλλά δεν ήταν δυνατό να ανοίξει "
                                          "με το προεπιλεγμένο πρόγραμμα του υπολογιστή. "
                                          "Ελέγξτε ότι είναι εγκατεστημένο πρόγραμμα λογιστικών φύλλων.")
                               .arg(QDir::toNativeSeparators(path)));
}

} // namespace

namespace WorksheetExport {

Status toWorkbook(const TextGrid &worksheet, const ExportHeader &header, const QString &tempFolder,
                  const FileOpener &open, QString *writtenPath)
{
    // A unique name that no other program can take over while the workbook is written.
    QTemporaryFile target(QDir(tempFolder).filePath(QStringLiteral("Kerovan26-XXXXXX.xlsx")));
    target.setAutoRemove(false);
    if (!target.open())
        return Status::failure(QStringLiteral("Δεν ήταν δυνατή η δημιουργία του βιβλίου εργασίας στον φάκελο «%1»: %2")
                                   .arg(QDir::toNativeSeparators(tempFolder), target.errorString()));
    const QString path = QFileInfo(target.fileName()).absoluteFilePath();
    target.close();

    const Status written = WorkbookExporter::save(worksheet, header, path);
    if (!written) {
        QFile::remove(path);
        return written;
    }
    return openWritten(path, open, writtenPath);
}

Status toCsv(const TextGrid &worksheet, const ExportHeader &header, const QString &yearTag,
             const FileOpener &open, QString *writtenPath)
{
    if (const Status plain = ExportFileName::checkAfm(header.afm); !plain)
        return plain;
    const QString fileName = ExportFileName::csvFileName(header.afm, yearTag);
    if (const Status saved = CsvExporter::save(worksheet, header, fileName); !saved)
        return saved;
    return openWritten(QFileInfo(fileName).absoluteFilePath(), open, writtenPath);
}

} // namespace WorksheetExport
