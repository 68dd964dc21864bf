#pragma once

// The two persons of every year: each year has a taxpayer column and a spouse column,
// and E1 codes come in pairs, the spouse's code being the taxpayer's + 1.
enum class Person { Taxpayer, Spouse };

// One value for each person of a year; Num is double, or TracedAmount when the
// values are explained.
template<typename Num> struct PersonValuesOf
{
    Num taxpayer = 0.0;
    Num spouse = 0.0;

    const Num &of(Person person) const { return person == Person::Taxpayer ? taxpayer : spouse; }
    bool operator==(const PersonValuesOf &) const = default;
};

using PersonValues = PersonValuesOf<double>;
