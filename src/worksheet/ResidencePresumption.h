#pragma once

#include "worksheet/PersonValues.h"
#include "worksheet/TracedAmount.h"

class E1Values;

// The residence presumption (row 10): from the areas, zone price, age and months of
// use of up to three residences. Its per-residence shares are written back into the
// E1 value set, codes 115..120 (taxpayer and spouse share of residences 1, 2 and 3).

// Zone factor of the rule before 2011, from the rounded zone price.
double zoneFactorBefore2011(int zonePrice);
// Age factor of the rule before 2011; a year built of 99 or below means 1900 + it.
double ageFactor(int yearBuilt, int year);
// Zone factor of the rule from 2011, from the rounded zone price.
double zoneFactorFrom2011(int zonePrice);
// Progressive amount for the main area plus a flat rate per square metre of the
// auxiliary area: one scale for 2011 (which also answers for any earlier year) and one
// from 2012. A bracket bound belongs to the lower bracket.
double residenceScale(double mainArea, double auxiliaryArea, int year);

// The same scale over the rules' number type (double or TracedAmount).
template<typename Num>
Num residenceScale(const Num &mainArea, const Num &auxiliaryArea, int year);

// The rule up to 2010: rewrites codes 115..120 and returns row 10 of both persons.
// Defined for double and TracedAmount.
template<typename Num>
PersonValuesOf<Num> residencesBefore2011(E1Values &e1, int year);
// The rule from 2011: rewrites codes 115..120 and returns row 10 of both persons
// before the 30 % reduction.
template<typename Num>
PersonValuesOf<Num> residencesFrom2011(E1Values &e1, int year);

inline PersonValues computeResidencesBefore2011(E1Values &e1, int year) { return residencesBefore2011<double>(e1, year); }
inline PersonValues computeResidencesFrom2011(E1Values &e1, int year) { return residencesFrom2011<double>(e1, year); }
