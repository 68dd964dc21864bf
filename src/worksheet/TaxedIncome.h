#pragma once

#include "worksheet/PersonValues.h"
#include "worksheet/TracedAmount.h"

class E1Values;

// The taxed income of one person in one year: the income base B (the first part and
// the further parts of the income) and the taxed income itself, never below 0.
template<typename Num> struct TaxedIncomeOf
{
    Num incomeBase = 0.0;
    Num taxedIncome = 0.0;

    bool operator==(const TaxedIncomeOf &) const = default;
};

using TaxedIncome = TaxedIncomeOf<double>;
using TracedTaxedIncome = TaxedIncomeOf<TracedAmount>;

// The taxed income of the year of submission: one rule set up to 2007, one for
// 2008..2014 and one from 2015. Defined for double and TracedAmount.
template<typename Num> TaxedIncomeOf<Num> personTaxedIncome(const E1Values &e1, Person person, int year);

inline TaxedIncome computePersonTaxedIncome(const E1Values &e1, Person person, int year)
{
    return personTaxedIncome<double>(e1, person, year);
}
