#pragma once

#include "export/ReportDetails.h"

#include <QDate>
#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;
class TextGrid;

// Paints the worksheet as a report to hand to a client or file with the tax office,
// on a PDF writer or a printer. Page 1 opens with who and what the report is about,
// then a summary line per year with the chart of the years; the year tables follow,
// then the appendix «Προέλευση ποσών» with the kept E1 codes, and a signature line at
// the end. Every page carries the taxpayer's name and AFM above and the date and
// "Σελίδα n από N" below. No text is smaller than BodyPoints: a year table holds
// fewer years rather than smaller text.
namespace ReportPainter {

inline constexpr double BodyPoints = 9.0;
inline constexpr double HeadingPoints = 11.0;
inline constexpr double TitlePoints = 15.0;
inline constexpr double MarginPoints = 28.0;

inline const QString Title = QStringLiteral("Ανάλυση κάλυψης δαπανών (ανάλωση κεφαλαίου)");
inline const QString SummaryTitle = QStringLiteral("Σύνοψη ανά έτος");
inline const QString AppendixTitle = QStringLiteral("Προέλευση ποσών");
inline const QString PreparedByLabel = QStringLiteral("Συντάχθηκε από");
inline const QString ShortfallMark = QStringLiteral("αρνητικό υπόλοιπο");

// A4 landscape.
QPageLayout pageLayout();

// The font family of the printed text: DejaVu Sans, which the build installs.
QString fontFamily();

// "Σελίδα n από N" for page (from 0) of count pages.
QString footerText(int page, int count);
// The taxpayer's name and AFM as every page's header shows them.
QString headerText(const ExportHeader &taxpayer);
// A date as the report writes it: 13/12/2026.
QString dateText(const QDate &date);

// Paints every page on the device, which starts at its first page and already has
// its page layout. False when no painter could be started on it.
bool paint(const TextGrid &worksheet, const ReportDetails &details, QPagedPaintDevice &device);

} // namespace ReportPainter
