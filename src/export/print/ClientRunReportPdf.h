#pragma once

#include "base/Status.h"
#include "export/ClientRunReport.h"

class QIODevice;

// The summary of a many-clients run as a PDF (A4 portrait).
namespace ClientRunReportPdf {

Status write(const ClientRunState &state, const ClientRunReport::Names &names, QIODevice *device);
Status save(const ClientRunState &state, const ClientRunReport::Names &names, const QString &fileName);

} // namespace ClientRunReportPdf
