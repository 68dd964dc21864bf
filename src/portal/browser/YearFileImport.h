#pragma once

#include "base/E1Values.h"

#include <QString>

class Worksheet;

// What a saved assessment report (PDF) or E1 print page (HTML) gave for a year.
struct YearFileReading
{
    enum class Kind { Unknown, AssessmentReport, PrintPage };

    // Whether E1 values were read (at least one of them not 0).
    bool read = false;
    Kind kind = Kind::Unknown;
    // The values read; all 0 when nothing was read.
    E1Values values;
    // Why nothing was read, in the user's words; empty when values were read.
    QString reason;
    // The file's name without its folder: where the values came from.
    QString source;
};

// Reading a year from a saved file instead of the portal, with the same readers as the
// fetch. The kind is found from the content: a file starting with "%PDF-" is an
// assessment report, whose text (poppler) goes through the report reader with the
// year's rules; an HTML file is an E1 print page, opened offline in the embedded
// browser and read with the print-page reader, frames included when they were saved
// beside it. As in the fetch, a file whose text lacks the taxpayer's tax number is
// refused and nothing is read.
namespace YearFileImport {

// Files above this size are refused before they are read.
inline constexpr qint64 MaxFileBytes = 20LL * 1024 * 1024;

extern const QString FileDialogTitle;
extern const QString FileDialogFilter;

QString unreadableMessage(const QString &source);
QString emptyFileMessage(const QString &source);
QString tooLargeMessage(const QString &source);
QString unknownKindMessage(const QString &source);
QString damagedPdfMessage(const QString &source);
QString lockedPdfMessage(const QString &source);
QString pageNotLoadedMessage(const QString &source);
QString notPrintPageMessage(const QString &source);
QString framesNotKeptMessage(const QString &source);
QString noValuesMessage(const QString &source, int year);
QString yearNotInWorksheetMessage(int year);

// Reads the year's E1 values from the file; nothing else is touched. afm is the
// worksheet's tax number.
YearFileReading readYearFile(const QString &path, int year, const QString &afm);

// The whole import of a year: refuses a year the worksheet has no columns for, reads
// the file and, when values were read, computes the year and recalculates the totals
// as a fetch does. On any refusal the worksheet is left as it was.
YearFileReading importYearFile(Worksheet &worksheet, const QString &path, int year, const QString &afm);

} // namespace YearFileImport
