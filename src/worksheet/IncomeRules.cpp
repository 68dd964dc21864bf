#include "worksheet/IncomeRules.h"

#include "worksheet/PersonCodes.h"

double computePersonTaxFreeIncome(const E1Values &e1, Person person, int year)
{
    const PersonCodes E(e1, person);
    if (year <= 2009)
        return E(659) + E(431);
    if (year <= 2014)
        return E(659) + E(619) + E(657) + E(617) + E(661) + E(431) + E(305) + E(335) + E(667);
    if (year <= 2021)
        return E(659) + E(619) + E(657) + E(617) + E(661) + E(431) + E(305) + E(335);
    return E(659) + E(619) + E(657) + E(617) + E(661) + E(431);
}

double computePersonSalesLoansGifts(const E1Values &e1, Person person)
{
    return PersonCodes(e1, person)(781);
}

double computePersonRepatriatedCapital(const E1Values &e1, Person person)
{
    return PersonCodes(e1, person)(783);
}
