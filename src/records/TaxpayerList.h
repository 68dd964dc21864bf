#pragma once

#include "base/Status.h"

#include <QString>
#include <QStringList>

class TaxpayerStore;
class TextGrid;

// The rows of the taxpayer list: one per record file of the Tables folder.
namespace TaxpayerList {

enum Column { SurnameColumn = 0, FirstNameColumn = 1, FatherNameColumn = 2, AfmColumn = 3, ColumnCount = 4 };

// Headings of row 0.
QStringList headings();

// Row 0 the headings, then one row per record file (every name matching "*.cst"
// that is a file, in name order) with AFM, surname, first name and father's name;
// not sorted otherwise. A record that cannot be read is listed by the name of its
// file and reported in *unreadable (one line per file).
void fill(TextGrid &grid, const TaxpayerStore &store, QStringList *unreadable = nullptr);

} // namespace TaxpayerList
