#pragma once

#include "base/Status.h"

#include <QString>

#include <functional>

class TextGrid;

// Computed amounts stay within the amount range: a computation whose result would
// leave it fails with the message below, and the worksheet keeps the texts it had.
namespace ComputedRange {

// Whether a computed cell text reads back: empty, or an amount of the range.
bool readsBack(const QString &text);

// "Το «…» ξεπερνά το μεγαλύτερο ποσό …" with the cell it was computed for.
QString beyondRangeMessage(int column, int row, const QString &text);

// Runs the change on a copy of the grid and copies the cells it changed back only
// when it succeeds: on failure the grid is untouched (no cell is written at all).
Status changeAllOrNothing(TextGrid &grid, const std::function<Status(TextGrid &copy)> &change);

} // namespace ComputedRange
