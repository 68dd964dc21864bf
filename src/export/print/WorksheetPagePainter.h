#pragma once

#include "export/SheetPlan.h"

#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;

// Paints the worksheet's printed pages on a paged device, a PDF writer or a printer:
// the header rows, the cells with their shades and gridlines, and "Σελίδα n από N"
// in the footer. Every page starts at 8 points; a page whose texts would not fit
// the paper at that size gets a smaller font, so that no text is ever cut.
namespace WorksheetPagePainter {

inline constexpr double FontPoints = 8.0;
inline constexpr double FooterFontPoints = 8.0;

// A4 landscape with 15-point margins.
QPageLayout pageLayout();

// The font family of the printed text: DejaVu Sans, which the build installs.
QString fontFamily();

// The footer text of page (from 0) of count pages.
QString footerText(int page, int count);

// Paints every page on the device, which starts at its first page and already has
// its page layout. False when no painter could be started on it.
bool paint(const SheetPlan::Plan &plan, QPagedPaintDevice &device);

} // namespace WorksheetPagePainter
