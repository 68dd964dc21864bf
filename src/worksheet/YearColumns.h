#pragma once

#include "worksheet/CellEditHistory.h"

#include <QString>

class TextGrid;
class YearSelection;

// Changing which years the worksheet holds. A year's columns never move (the column
// rule fixes them), so a change of years only cuts or adds columns at the end: the
// years that stay keep every cell they hold.
namespace YearColumns {

// The column count the selection lays out: its boxed years and the years below the
// first box that the first-year field adds.
int columnCountFor(const YearSelection &years);

// The years a cut from one column count to another removes, oldest first; empty
// when nothing is cut.
struct YearRange
{
    int oldest = 0;
    int newest = 0;
    bool isEmpty() const { return oldest == 0; }
};
YearRange removedYears(int columnsBefore, int columnsAfter);

// The question before the years are removed, naming them:
// «Θα διαγραφούν τα έτη 2000-2004 με τα ποσά τους.»
QString removalQuestion(YearRange removed);

// Brings the grid to the column count: cut columns go with their texts, new ones
// get their year's headings (the spouse's married when marriedNewYears) and start
// empty. The step says what changed, for the undo history.
EditStep resize(TextGrid &grid, int columns, bool marriedNewYears);

// Applies a step of resize() backwards (undo) or forwards (redo).
void apply(TextGrid &grid, const EditStep &step, bool forward);

} // namespace YearColumns
