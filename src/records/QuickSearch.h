#pragma once

#include <QChar>
#include <QString>

class TextGrid;

// The quick search of the list windows.
namespace QuickSearch {

// The row the search stops at: going down from the first row below the headings, the
// first row whose key (the cell in keyColumn) begins with the text or sorts after it
// in plain code page 1253 byte order, both case-sensitive; the last row when none
// does. -1 for a grid without data rows.
int findRow(const TextGrid &grid, int keyColumn, const QString &text);

// Whether a character typed in a list's grid goes to the quick-search text: the
// space, the point, a digit, or a character whose code page 1253 code is 65..249.
bool isSearchCharacter(QChar ch);

} // namespace QuickSearch
