#include "worksheet/Totals.h"

#include "worksheet/TextGrid.h"

Status RecalculateTotals(TextGrid &worksheet)
{
    Q_UNUSED(worksheet);
    return Status::success();
}
