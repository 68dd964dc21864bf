#pragma once

#include "base/Status.h"

class TextGrid;

// Derives every computed row of the whole worksheet from its amount cells.
// Stops at the first cell that is not an amount, with a message naming it.
Status recalculateTotals(TextGrid &worksheet);
