#include "export/WorksheetExport.h"

#include "base/BuildYear.h"
#include "export/CsvExporter.h"
#include "export/ExportFileName.h"
#include "export/WorkbookExporter.h"

#include <QDir>
#include <QFileInfo>

namespace {

Status openWritten(const QString &path, const WorksheetExport::FileOpener &open, QString *writtenPath)
{
    if (writtenPath)
        *writtenPath = path;
    if (open && open(path))
        return Status::success();
    return Status::failure(WorksheetExport::notOpenedMessage(path));
}

} // namespace

namespace WorksheetExport {

QString notOpenedMessage(const QString &path)
{
    return QStringLiteral("Το αρχείο «%1» γράφτηκε, αλλά δεν ήταν δυνατό να ανοίξει "
                          "με το προεπιλεγμένο πρόγραμμα του υπολογιστή. "
                          "Ελέγξτε ότι είναι εγκατεστημένο πρόγραμμα λογιστικών φύλλων, "
                          "ή ανοίξτε το αρχείο από τον φάκελό του.")
        .arg(QDir::toNativeSeparators(path));
}

QString workbookFileName(const QString &afm)
{
    return afm + QLatin1Char('_') + BuildYear::FileYear + QStringLiteral(".xlsx");
}

Status toWorkbook(const TextGrid &worksheet, const ExportHeader &header, const QString &path, const FileOpener &open,
    QString *writtenPath)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (const Status written = WorkbookExporter::save(worksheet, header, absolute); !written)
        return written;
    return openWritten(absolute, open, writtenPath);
}

Status toCsv(const TextGrid &worksheet, const ExportHeader &header, const QString &yearTag, const FileOpener &open,
    QString *writtenPath)
{
    if (const Status plain = ExportFileName::checkAfm(header.afm); !plain)
        return plain;
    return toCsvFile(worksheet, header, ExportFileName::csvFileName(header.afm, yearTag), open, writtenPath);
}

Status toCsvFile(const TextGrid &worksheet, const ExportHeader &header, const QString &path, const FileOpener &open,
    QString *writtenPath)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (const Status saved = CsvExporter::save(worksheet, header, absolute); !saved)
        return saved;
    return openWritten(absolute, open, writtenPath);
}

} // namespace WorksheetExport
