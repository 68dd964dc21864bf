#pragma once

#include "base/Status.h"
#include "export/ReportDetails.h"

class QIODevice;
class TextGrid;

// The worksheet's report as a PDF (A4 landscape), its Greek text embedded as real
// text in DejaVu Sans and its chart as vector paths. Needs a GUI application for the
// fonts.
namespace WorksheetPdf {

// Writes the report to an open device.
Status write(const TextGrid &worksheet, const ReportDetails &details, QIODevice *device);

// Writes the PDF to fileName, replacing it only once the whole file is written; on
// failure an existing file is left as it was.
Status save(const TextGrid &worksheet, const ReportDetails &details, const QString &fileName);

} // namespace WorksheetPdf
