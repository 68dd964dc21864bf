#pragma once

#include "worksheet/PersonValues.h"
#include "worksheet/TracedAmount.h"

class E1Values;

// The income rows that are plain sums of E1 codes, per person and year of submission:
// the amounts that cover presumed spending besides taxed income (article 19 ΚΦΕ
// ν. 2238/1994; from tax year 2014 article 34 ΚΦΕ ν. 4172/2013, "κάλυψη διαφοράς").
// The codes are those of the E1 form of each year.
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
