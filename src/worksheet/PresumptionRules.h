#pragma once

// Law: article 16 ΚΦΕ (ν. 2238/1994) up to 2013, article 31 ν. 4172/2013 from 2014,
// ν. 5246/2025 (ΦΕΚ Α' 198/11-11-2025) for 2025; each figure's row and public page are in
// LawTables.cpp.

#include "worksheet/PersonValues.h"
#include "worksheet/TaxedIncome.h"
#include "worksheet/TracedAmount.h"

class E1Values;

// The presumptions other than the residence (rows 11..17), per person and year of
// submission. The templates are defined for double and TracedAmount.

// In the years of the reduction (LawTables: from 2011) a ticked E1 box 13 (taxpayer)
// or 14 (spouse) cuts the person's presumptions to 70 % (form E1, codes 013/014; no law
// page found): returns 0.7 then, otherwise 1.0.
double presumptionReductionFactor(const E1Values &e1, Person person, int year);
// A value after the 30 % reduction of its person (unchanged when there is none).
template<typename Num> Num reducedPresumption(const Num &value, const E1Values &e1, Person person, int year);

// Before the 30 % reduction.
template<typename Num> Num personCarPresumption(const E1Values &e1, Person person);
template<typename Num> Num personBoatPresumption(const E1Values &e1, Person person);
template<typename Num> Num personAircraftPresumption(const E1Values &e1, Person person);
template<typename Num> Num personPoolPresumption(const E1Values &e1, Person person);

inline double computePersonCarPresumption(const E1Values &e1, Person person)
{
    return personCarPresumption<double>(e1, person);
}
inline double computePersonBoatPresumption(const E1Values &e1, Person person)
{
    return personBoatPresumption<double>(e1, person);
}
inline double computePersonAircraftPresumption(const E1Values &e1, Person person)
{
    return personAircraftPresumption<double>(e1, person);
}
inline double computePersonPoolPresumption(const E1Values &e1, Person person)
{
    return personPoolPresumption<double>(e1, person);
}

// A household amount (school fees, domestic staff) split between the persons by their
// taxed income and E1 codes 661/662; the taxpayer carries all of it when there is no
// income to split by. Before the 30 % reduction.
template<typename Num>
PersonValuesOf<Num> splitHouseholdAmount(
    const Num &amount, const E1Values &e1, const TaxedIncomeOf<Num> &taxpayer, const TaxedIncomeOf<Num> &spouse);
inline PersonValues splitHouseholdAmount(
    double amount, const E1Values &e1, const TaxedIncome &taxpayer, const TaxedIncome &spouse)
{
    return splitHouseholdAmount<double>(amount, e1, taxpayer, spouse);
}

// The presumption increase (row 17), in the years of the increase (LawTables: up to
// 2010; 0 for both after): 10 % (article 16 ΚΦΕ) of each person's presumptions per element beyond the
// second, or, when the increases together pass the cap 2 × E(767), the cap split by
// the persons' presumptions. The row holds the increase alone.
template<typename Num> PersonValuesOf<Num> presumptionIncreaseValues(const E1Values &e1, int year);
inline PersonValues computePresumptionIncreaseValues(const E1Values &e1, int year)
{
    return presumptionIncreaseValues<double>(e1, year);
}
