#include "export/print/ClientRunReportPdf.h"

#include "export/ExportFile.h"

#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

namespace ClientRunReportPdf {

Status write(const ClientRunState &state, const ClientRunReport::Names &names, QIODevice *device)
{
    QPdfWriter writer(device);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(96);
    writer.setTitle(QStringLiteral("Άντληση για πολλούς πελάτες"));
    QTextDocument document;
    document.setHtml(ClientRunReport::html(state, names));
    document.setPageSize(QSizeF(writer.width(), writer.height()));
    document.print(&writer);
    return Status::success();
}

Status save(const ClientRunState &state, const ClientRunReport::Names &names, const QString &fileName)
{
    return ExportFile::save(fileName, [&](QIODevice *device) { return write(state, names, device); });
}

} // namespace ClientRunReportPdf
