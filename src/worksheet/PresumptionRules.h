#pragma once

#include "worksheet/PersonValues.h"
#include "worksheet/TaxedIncome.h"

class E1Values;

// The presumptions other than the residence (rows 11..17), per person and year of
// submission.

// From 2011 a ticked E1 box 13 (taxpayer) or 14 (spouse) cuts the person's
// presumptions to 70 %: returns 0.7 then, otherwise 1.0.
double presumptionReductionFactor(const E1Values &e1, Person person, int year);

// Before the 30 % reduction.
double computePersonCarPresumption(const E1Values &e1, Person person);
double computePersonBoatPresumption(const E1Values &e1, Person person);
double computePersonAircraftPresumption(const E1Values &e1, Person person);
double computePersonPoolPresumption(const E1Values &e1, Person person);

// A household amount (school fees, domestic staff) split between the persons by their
// taxed income and E1 codes 661/662; the taxpayer carries all of it when there is no
// income to split by. Before the 30 % reduction.
PersonValues splitHouseholdAmount(double amount, const E1Values &e1, const TaxedIncome &taxpayer,
                                  const TaxedIncome &spouse);

// The presumption increase (row 17): up to 2010 only, 0 for both from 2011.
PersonValues computePresumptionIncreaseValues(const E1Values &e1, int year);
