#include "worksheet/YearApplication.h"

#include "base/E1Values.h"
#include "worksheet/Worksheet.h"
#include "worksheet/YearComputation.h"

void applyYear(Worksheet &worksheet, int year, const E1Values &values)
{
    // The computation rewrites the residence codes; the caller's set stays as read.
    E1Values e1 = values;
    if (YearComputation::holdsYear(worksheet.grid(), year))
        YearComputation(worksheet.grid(), e1).computeYear(year);
    worksheet.recalculateTotals();
}
