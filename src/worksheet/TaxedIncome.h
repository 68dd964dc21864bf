#pragma once

#include "worksheet/PersonValues.h"

class E1Values;

// The taxed income of one person in one year: the income base B (the first part and
// the further parts of the income) and the taxed income itself, never below 0.
struct TaxedIncome
{
    double incomeBase = 0.0;
    double taxedIncome = 0.0;

    bool operator==(const TaxedIncome &) const = default;
};

// The taxed income of the year of submission: one rule set up to 2007, one for
// 2008..2014 and one from 2015.
TaxedIncome computePersonTaxedIncome(const E1Values &e1, Person person, int year);
