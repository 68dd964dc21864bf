#include "export/print/WorksheetPdf.h"

#include "base/BuildYear.h"
#include "export/print/WorksheetPagePainter.h"
#include "worksheet/TextGrid.h"

#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

QString shownPath(const QString &fileName)
{
    return QDir::toNativeSeparators(fileName);
}

} // namespace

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
    const QFileInfo info(fileName);
    if (!info.dir().exists())
        return Status::failure(QStringLiteral("Δεν ήταν δυνατή η δημιουργία του αρχείου «%1»: ο φάκελος «%2» δεν υπάρχει.")
                                   .arg(shownPath(fileName), shownPath(info.dir().path())));
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return Status::failure(QStringLiteral("Δεν ήταν δυνατή η δημιουργία του αρχείου «%1»: %2")
                                   .arg(shownPath(fileName), file.errorString()));
    if (const Status written = write(SheetPlan::plan(worksheet, header), &file); !written) {
        file.cancelWriting();
        return Status::failure(QStringLiteral("Δεν ήταν δυνατή η εγγραφή του αρχείου «%1»: %2")
                                   .arg(shownPath(fileName), file.errorString()));
    }
    if (!file.commit())
        return Status::failure(QStringLiteral("Δεν ήταν δυνατή η αποθήκευση του αρχείου «%1»: %2")
                                   .arg(shownPath(fileName), file.errorString()));
    return Status::success();
}

} // namespace WorksheetPdf
