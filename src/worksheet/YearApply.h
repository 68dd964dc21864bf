#pragma once

#include "base/Status.h"

#include <QString>

class E1Values;
class Worksheet;

// Whether a year that shows the spouse's amounts is marked married.
enum class SpouseMarking { MarkMarried, LeaveMarker };

// Puts one year's E1 values, as a fetch read them, into the worksheet: computes the
// year's two columns (when the worksheet shows the year), as one step of the undo
// history, and recalculates the totals. A year read with amounts of the spouse is
// a married couple's: its married marker is set in the same step and the worksheet
// says so (yearMarkedMarried); the user can still take it off.
// The single fetch, the batch, the import and the command line all go through here.
// A result beyond the amount range is refused with its Greek message (the caller
// shows it) and the worksheet stays as it was.
Status applyYear(
    Worksheet &worksheet, int year, const E1Values &values, SpouseMarking marking = SpouseMarking::MarkMarried);

// The status line's note on a year applyYear marked married.
QString marriedNote(int year);
