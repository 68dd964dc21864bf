#pragma once

class E1Values;
class Worksheet;

// Puts one year's E1 values into the worksheet as a fetch of that year does: the
// year's two columns are computed from the values (when the worksheet holds the year)
// and every total is recalculated. The values themselves are left as they are.
void applyYear(Worksheet &worksheet, int year, const E1Values &values);
