#pragma once

#include "base/Status.h"

class E1Values;
class Worksheet;

// Puts one year's E1 values, as a fetch read them, into the worksheet: computes the
// year's two columns (when the worksheet shows the year), as one step of the undo
// history, and recalculates the totals.
// The single fetch, the batch and the command line all go through here.
// A result beyond the amount range is refused with its Greek message (the caller
// shows it) and the worksheet stays as it was.
Status applyYear(Worksheet &worksheet, int year, const E1Values &values);
