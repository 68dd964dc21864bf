#include "export/print/WorksheetPdf.h"

#include "base/BuildYear.h"
#include "export/ExportFile.h"
#include "export/print/ReportPainter.h"
#include "worksheet/TextGrid.h"

#include <QIODevice>
#include <QPdfWriter>

namespace WorksheetPdf {

Status write(const TextGrid &worksheet, const ReportDetails &details, QIODevice *device)
{
    QPdfWriter writer(device);
    writer.setTitle(ReportPainter::Title + QStringLiteral(" — ") + details.taxpayer.name);
    writer.setCreator(BuildYear::ProgramTitle);
    writer.setPageLayout(ReportPainter::pageLayout());
    if (!ReportPainter::paint(worksheet, details, writer))
        return Status::failure(QStringLiteral("Δεν ήταν δυνατή η εγγραφή του PDF: %1").arg(device->errorString()));
    return Status::success();
}

Status save(const TextGrid &worksheet, const ReportDetails &details, const QString &fileName)
{
    return ExportFile::save(fileName, [&](QIODevice *file) { return write(worksheet, details, file); });
}

} // namespace WorksheetPdf
