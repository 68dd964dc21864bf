#include "worksheet/IncomeRules.h"

#include "worksheet/PersonCodes.h"

// Tax-free and specially taxed income, article 19 ΚΦΕ ν. 2238/1994 and article 34 ΚΦΕ
// ν. 4172/2013. The year bounds follow the E1 form: the codes added from 2010, and the
// ones it dropped from 2015 and from 2022.
template<typename Num> Num personTaxFreeIncome(const E1Values &e1, Person person, int year)
{
    const PersonCodesOf<Num> E(e1, person);
    if (year <= 2009)
        return E(659) + E(431);
    if (year <= 2014)
        return E(659) + E(619) + E(657) + E(617) + E(661) + E(431) + E(305) + E(335) + E(667);
    if (year <= 2021)
        return E(659) + E(619) + E(657) + E(617) + E(661) + E(431) + E(305) + E(335);
    return E(659) + E(619) + E(657) + E(617) + E(661) + E(431);
}

// Sales of assets, loans and gifts received (code 781) and capital brought in from
// abroad (code 783) cover spending too: same articles.
template<typename Num> Num personSalesLoansGifts(const E1Values &e1, Person person)
{
    return PersonCodesOf<Num>(e1, person)(781);
}

template<typename Num> Num personRepatriatedCapital(const E1Values &e1, Person person)
{
    return PersonCodesOf<Num>(e1, person)(783);
}

template double personTaxFreeIncome<double>(const E1Values &, Person, int);
template TracedAmount personTaxFreeIncome<TracedAmount>(const E1Values &, Person, int);
template double personSalesLoansGifts<double>(const E1Values &, Person);
template TracedAmount personSalesLoansGifts<TracedAmount>(const E1Values &, Person);
template double personRepatriatedCapital<double>(const E1Values &, Person);
template TracedAmount personRepatriatedCapital<TracedAmount>(const E1Values &, Person);
