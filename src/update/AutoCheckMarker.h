#pragma once

#include "base/Status.h"

// The marker "Autocheck26.ini" in the working directory: while it exists, no update
// check runs at start-up. Only its presence counts.
namespace AutoCheckMarker {

bool exists();

// Turns the start-up check on (removes the marker; a failure to remove it is
// ignored) or off (writes the marker, "Not OK" and CR LF, replacing any file).
// A marker that cannot be written gives a failure.
Status setStartupCheck(bool enabled);

} // namespace AutoCheckMarker
