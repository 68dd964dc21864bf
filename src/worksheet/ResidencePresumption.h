#pragma once

// Law: article 16 ΚΦΕ (ν. 2238/1994) up to 2013, article 31 ν. 4172/2013 from 2014,
// ν. 5246/2025 (ΦΕΚ Α' 198/11-11-2025) for 2025; each figure's row and public page are in
// LawTables.cpp.

#include "worksheet/PersonValues.h"
#include "worksheet/TracedAmount.h"

class E1Values;

// The residence presumption (row 10): from the areas, zone price, age and months of
// use of up to three residences. Its per-residence shares are written back into the
// E1 value set, codes 115..120 (taxpayer and spouse share of residences 1, 2 and 3).

// The figures come from the law tables of the year (worksheet/LawTables).

// Zone factor of a rounded zone price in a tax year.
double zoneFactor(int zonePrice, int year);
// Age factor of the value rule (up to 2010); a year built of 99 or below means 1900 + it.
// 1 in a year whose law has no age factor.
double ageFactor(int yearBuilt, int year);
// Progressive amount for the main area plus a flat rate per square metre of the
// auxiliary area, by the year's scale (from 2011); a band bound belongs to the lower
// band. 0 in a year whose residence rule is not a scale.
double residenceScale(double mainArea, double auxiliaryArea, int year);

// The same scale over the rules' number type (double or TracedAmount).
template<typename Num> Num residenceScale(const Num &mainArea, const Num &auxiliaryArea, int year);

// Row 10 of both persons by the year's rule, before the reduction of a ticked box;
// rewrites codes 115..120. Defined for double and TracedAmount.
template<typename Num> PersonValuesOf<Num> residencePresumption(E1Values &e1, int year);

// The value rule (up to 2010) and the scale rule (from 2011), whatever the year's table
// says; residencePresumption picks the one the year's law applies.
template<typename Num> PersonValuesOf<Num> residencesByValue(E1Values &e1, int year);
template<typename Num> PersonValuesOf<Num> residencesByScale(E1Values &e1, int year);

inline PersonValues computeResidencePresumption(E1Values &e1, int year)
{
    return residencePresumption<double>(e1, year);
}
