#pragma once

#include <QString>
#include <QStringList>

class TaxpayerStore;
class TextGrid;

// The rows of the worksheet list: one per worksheet file of the file year.
namespace WorksheetList {

enum Column { SurnameColumn = 0, FirstNameColumn = 1, AfmColumn = 2, ColumnCount = 3 };

// Empty rows kept below the last entry.
inline constexpr int EmptyRowsBelow = 4;

QStringList headings();

// Surname and first name from the taxpayer record of that AFM; both empty when the
// AFM is empty, unusable as a file name, or has no readable record.
void readTaxpayerNames(const TaxpayerStore &store, const QString &afm, QString *surname, QString *firstName);

// Row 0 the headings, then one row per file "*.grd" whose name holds "_" + yearTag
// (in name order): the part of the name before its first "_" as AFM, with the names of
// its taxpayer record. Four empty rows follow the last entry; without entries the grid
// is the headings and two empty rows. Returns the number of entries.
int fill(TextGrid &grid, const TaxpayerStore &store, const QString &yearTag);

} // namespace WorksheetList
