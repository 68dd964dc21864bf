#pragma once

#include "worksheet/PersonValues.h"
#include "worksheet/TracedAmount.h"

class E1Values;

// The income rows that are plain sums of E1 codes, per person and year of submission.
// Defined for double and TracedAmount.

// Tax-free or specially taxed income (row 4).
template<typename Num> Num personTaxFreeIncome(const E1Values &e1, Person person, int year);
// Income from sales, loans and gifts (row 6).
template<typename Num> Num personSalesLoansGifts(const E1Values &e1, Person person);
// Repatriated capital (row 5).
template<typename Num> Num personRepatriatedCapital(const E1Values &e1, Person person);

inline double computePersonTaxFreeIncome(const E1Values &e1, Person person, int year)
{
    return personTaxFreeIncome<double>(e1, person, year);
}
inline double computePersonSalesLoansGifts(const E1Values &e1, Person person)
{
    return personSalesLoansGifts<double>(e1, person);
}
inline double computePersonRepatriatedCapital(const E1Values &e1, Person person)
{
    return personRepatriatedCapital<double>(e1, person);
}
