#pragma once

// The two persons of every year: each year has a taxpayer column and a spouse column,
// and E1 codes come in pairs, the spouse's code being the taxpayer's + 1.
enum class Person { Taxpayer, Spouse };

// One value for each person of a year.
struct PersonValues
{
    double taxpayer = 0.0;
    double spouse = 0.0;

    double of(Person person) const { return person == Person::Taxpayer ? taxpayer : spouse; }
    bool operator==(const PersonValues &) const = default;
};
