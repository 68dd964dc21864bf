#include "worksheet/PresumptionRules.h"

#include "worksheet/PersonCodes.h"

#include <algorithm>

double presumptionReductionFactor(const E1Values &e1, Person person, int year)
{
    if (year < 2011)
        return 1.0;
    return PersonCodes(e1, person)(13) == 1.0 ? 0.7 : 1.0;
}

double computePersonCarPresumption(const E1Values &e1, Person person)
{
    const PersonCodes E(e1, person);
    return E(851) + E(853) + E(855) + E(857);
}

double computePersonBoatPresumption(const E1Values &e1, Person person)
{
    const PersonCodes E(e1, person);
    return E(711) + E(713) + E(731);
}

double computePersonAircraftPresumption(const E1Values &e1, Person person)
{
    return PersonCodes(e1, person)(715);
}

double computePersonPoolPresumption(const E1Values &e1, Person person)
{
    return PersonCodes(e1, person)(765);
}

PersonValues splitHouseholdAmount(double amount, const E1Values &e1, const TaxedIncome &taxpayer,
                                  const TaxedIncome &spouse)
{
    const double taxpayerOther = e1.value(661);
    const double spouseOther = e1.value(662);
    if (taxpayer.incomeBase + taxpayerOther + spouse.incomeBase + spouseOther > 0
        && taxpayer.taxedIncome + spouse.taxedIncome > 0) {
        const double N = taxpayer.taxedIncome + spouse.taxedIncome + taxpayerOther + spouseOther;
        // N can only fall to 0 or below through negative codes 661/662, which no return
        // holds; the taxpayer then carries the whole amount rather than a division by 0.
        if (N > 0)
            return {(taxpayer.taxedIncome + taxpayerOther) / N * amount, (spouse.taxedIncome + spouseOther) / N * amount};
    }
    return {amount, 0.0};
}

PersonValues computePresumptionIncreaseValues(const E1Values &e1, int year)
{
    if (year >= 2011)
        return {};
    const auto E = [&e1](int code) { return e1.value(code); };
    const double k = std::max(E(795) + E(796) - 2, 0.0);
    const double PT = 2 * E(707) + E(709) + E(713) + 2 * E(731) + E(715) + E(765);
    const double PS = 2 * E(708) + E(710) + E(714) + 2 * E(732) + E(716) + E(766);
    if (PT + PS <= 7350)
        return {};

    const double taxpayerIncrease = 0.1 * k * PT;
    const double spouseIncrease = 0.1 * k * PS;
    const double cap = 2 * E(767);
    if (cap < taxpayerIncrease + spouseIncrease) {
        const double taxpayer = PT / (PT + PS) * cap;
        return {taxpayer, cap - taxpayer};
    }
    return {(0.1 * k + 1) * PT, (0.1 * k + 1) * PS};
}
