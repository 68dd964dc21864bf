#pragma once

#include "base/Status.h"

#include <QString>

#include <optional>

class TextGrid;

// How sortGridByColumn compares the texts of the sort column.
enum class SortMode {
    Text = 0, // Greek collation, case-insensitive
    Integer = 1, // "*" removed; a text that is no integer counts as 0
    Amount = 2, // "*" removed; empty and "-" count as 0; Greek amount text
};

// Negative, zero or positive as a sorts before, with or after b. In amount mode a
// text that is still no number after the clean-up gives no result.
std::optional<int> compareCellTexts(const QString &a, const QString &b, SortMode mode);

// The number of rows, from the first row below the headings on, whose cell in
// countColumn is not empty.
int countFilledRows(const TextGrid &grid, int countColumn);

// Sorts the data rows in place, stable in both directions, and selects the first
// data row. The rows sorted are the N rows directly below the headings, N being
// countFilledRows(countColumn); rows further down do not move. When an amount cannot
// be read the grid keeps its order and the failure names the text.
Status sortGridByColumn(TextGrid &grid, int sortColumn, SortMode mode, bool ascending, int countColumn);

// The same for the first rowsToSort rows below the headings.
Status sortGridRows(TextGrid &grid, int sortColumn, SortMode mode, bool ascending, int rowsToSort);
