#pragma once

#include "worksheet/PersonValues.h"

#include <QString>

#include <optional>

// The rules of the totals recalculation for one column or one year, free of cells.
// Columns 1..30 hold the years from 2011 on, columns from 31 the years up to 2010;
// odd columns are the taxpayer's, the even column after one its year's spouse.
namespace TotalsRules {

inline bool isFrom2011Column(int column) { return column <= 30; }

// Whether a column's year counts as married, from the row-1 heading of the column and
// that of the column after it (the spouse's, when the column is the taxpayer's).
bool isMarriedYear(const QString &heading, const QString &nextHeading);

// The text row 26 (minimum living amount) receives: an amount text, the empty text,
// or nothing at all (a spouse column of a married year up to 2010 keeps its text).
std::optional<QString> minimumLivingText(int column, bool married);

// Total presumptions and expenses of a column (row 27): its own presumptions (rows
// 10..16), the spouse's presumptions when the column is the taxpayer's (0 otherwise),
// the acquisitions (rows 17..25) and the minimum living amount (row 26). Up to 2010
// the living amount replaces the household's presumptions when they fall short of it.
double totalPresumptionsAndExpenses(int column, double own, double spouse, double acquisitions, double living);

// The amounts carried to the final balance (row 29) of the year whose taxpayer column
// is given, from the available balances a (taxpayer) and b (spouse) of row 28.
PersonValues carriedToFinalBalance(int taxpayerColumn, double a, double b);

// The declared capital consumption used (row 31) by taxpayer and spouse, from the
// available balances a and b (row 28) and the amounts declared d1 and d2 (row 30).
PersonValues capitalConsumptionUsed(double a, double b, double d1, double d2);

// The final available balance (row 33) from the same person's previous year, the
// amount carried (row 29) and the capital consumption used (row 31). When some capital
// consumption was used, the carried amount is ignored.
double finalBalance(double previous, double carried, double used);

} // namespace TotalsRules
