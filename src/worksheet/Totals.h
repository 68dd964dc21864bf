#pragma once

#include "base/Amount.h"
#include "base/Status.h"
#include "worksheet/TracedAmount.h"

#include <QString>

#include <optional>

class TextGrid;

// Derives every computed row of the whole worksheet from its amount cells.
// Stops at the first cell that is not an amount, with a message naming it (what was
// computed before it is written). A result beyond the amount range stops it too,
// with the message of ComputedRange, and then no cell is written.
enum class TotalsStop { None, NotAnAmount, BeyondRange };
Status recalculateTotals(TextGrid &worksheet, TotalsStop *stop = nullptr);

// Rows 9, 26..29, 31 and 33, which the recalculation writes.
bool isTotalsRow(int row);

// How the recalculation makes one totals cell from the cells it reads, by the same
// rules: the value before the writing rule with its terms, the rule (and the case it
// took) in Greek, and the text the cell then receives.
struct TracedTotal
{
    TracedAmount value;
    QString rule;
    QString text;
};

// For a totals cell of a worksheet whose totals are recalculated (the cells it reads
// hold what the recalculation left there); a cell that is not an amount counts as 0.
// Nothing for other rows or columns outside the worksheet.
std::optional<TracedTotal> traceTotalsCell(const TextGrid &worksheet, int column, int row);
