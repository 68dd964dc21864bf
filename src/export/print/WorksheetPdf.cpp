#include "export/print/WorksheetPdf.h"

#include "export/ExportFile.h"
#include "base/BuildYear.h"
#include "export/print/WorksheetPagePainter.h"
#include "worksheet/TextGrid.h"

#include <QIODevice>
#include <QPdfWriter>

namespace WorksheetPdf {

Status write(const SheetPlan::Plan &plan, QIODevice *device)
{
    QPdfWriter writer(device);
    writer.setTitle(ExportHeader::title());
    writer.setCreator(BuildYear::ProgramTitle);
    writer.setPageLayout(WorksheetPagePainter::pageLayout());
    if (!WorksheetPagePainter::paint(plan, writer))
        return Status::failure(QStringLiteral("Δεν ήταν δυνατή η εγγραφή του PDF: %1").arg(device->errorString()));
    return Status::success();
}

Status save(const TextGrid &worksheet, const ExportHeader &header, const QString &fileName)
{
    return ExportFile::save(fileName, [&](QIODevice *file) { return write(SheetPlan::plan(worksheet, header), file); });
}

} // namespace WorksheetPdf
