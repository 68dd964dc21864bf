#include "worksheet/YearApply.h"

#include "base/E1Values.h"
#include "worksheet/Worksheet.h"
#include "worksheet/YearComputation.h"

void applyYear(Worksheet &worksheet, int year, const E1Values &values)
{
    // The computation may fill codes of its own (the residence); the fetch's set stays as read.
    E1Values working = values;
    if (YearComputation::holdsYear(worksheet.grid(), year))
        YearComputation(worksheet.grid(), working).computeYear(year);
    worksheet.recalculateTotals();
}
