#pragma once

#include "base/Status.h"

class E1Values;
class KeptE1Values;
class TextGrid;

// A year's computation from E1 values, as a fetch ends: the values are set, the
// year's two columns computed and the totals of the whole worksheet recalculated.
// A worksheet without the year's columns is refused with a Greek message.
Status applyYear(TextGrid &worksheet, E1Values &e1, int year);

// The same from the year's kept values, without the portal («Επανυπολογισμός έτους»).
// Refused when the year's values are not kept.
Status recomputeKeptYear(TextGrid &worksheet, const KeptE1Values &kept, int year, E1Values &e1);
