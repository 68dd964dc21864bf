#pragma once

#include "base/Status.h"
#include "export/ExportHeader.h"
#include "export/SheetPlan.h"

class QIODevice;
class TextGrid;

// The worksheet as a PDF of the workbook's pages (A4 landscape), its Greek text
// embedded as real text in DejaVu Sans. Needs a GUI application for the fonts.
namespace WorksheetPdf {

// Writes the pages to an open device.
Status write(const SheetPlan::Plan &plan, QIODevice *device);

// Writes the PDF to fileName, replacing it only once the whole file is written; on
// failure an existing file is left as it was.
Status save(const TextGrid &worksheet, const ExportHeader &header, const QString &fileName);

} // namespace WorksheetPdf
