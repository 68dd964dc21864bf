#pragma once

#include "worksheet/PersonValues.h"

class E1Values;

// The income rows that are plain sums of E1 codes, per person and year of submission.

// Tax-free or specially taxed income (row 4).
double computePersonTaxFreeIncome(const E1Values &e1, Person person, int year);
// Income from sales, loans and gifts (row 6).
double computePersonSalesLoansGifts(const E1Values &e1, Person person);
// Repatriated capital (row 5).
double computePersonRepatriatedCapital(const E1Values &e1, Person person);
