#include "worksheet/KeptYear.h"

#include "portal/KeptE1Values.h"
#include "worksheet/TextGrid.h"
#include "worksheet/Totals.h"
#include "worksheet/YearComputation.h"

Status applyYear(TextGrid &worksheet, E1Values &e1, int year)
{
    if (!YearComputation::holdsYear(worksheet, year))
        return Status::failure(QStringLiteral("Το φύλλο δεν έχει τις στήλες του έτους %1.").arg(year));
    YearComputation(worksheet, e1).computeYear(year);
    return recalculateTotals(worksheet);
}

Status recomputeKeptYear(TextGrid &worksheet, const KeptE1Values &kept, int year, E1Values &e1)
{
    if (!kept.contains(year))
        return Status::failure(QStringLiteral("Δεν υπάρχουν αποθηκευμένες τιμές Ε1 για το έτος %1.").arg(year));
    if (!YearComputation::holdsYear(worksheet, year))
        return Status::failure(QStringLiteral("Το φύλλο δεν έχει τις στήλες του έτους %1.").arg(year));
    kept.fill(year, e1);
    return applyYear(worksheet, e1, year);
}
