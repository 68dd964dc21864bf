#include "worksheet/PresumptionRules.h"

// Law: article 16 ΚΦΕ (ν. 2238/1994) up to 2013, article 31 ν. 4172/2013 from 2014,
// ν. 5246/2025 (ΦΕΚ Α' 198/11-11-2025) for 2025; each figure's row and public page are in
// LawTables.cpp.

#include "worksheet/LawTableText.h"
#include "worksheet/LawTables.h"
#include "worksheet/PersonCodes.h"

double presumptionReductionFactor(const E1Values &e1, Person person, int year)
{
    const LawTables::PresumptionReduction &reduction = LawTables::presumptionReduction(year);
    if (!reduction.applies)
        return 1.0;
    // The spouse's box is the taxpayer's + 1, as PersonCodes reads it.
    return PersonCodes(e1, person)(reduction.taxpayerBox) == 1.0 ? reduction.factor : 1.0;
}

template<typename Num> Num reducedPresumption(const Num &value, const E1Values &e1, Person person, int year)
{
    const double factor = presumptionReductionFactor(e1, person, year);
    // A factor of 1 changes no value, so only the reduction itself is a term.
    if (factor == 1.0)
        return value;
    const LawTables::PresumptionReduction &reduction = LawTables::presumptionReduction(year);
    const int box = person == Person::Taxpayer ? reduction.taxpayerBox : reduction.spouseBox;
    return value * inputAs<Num>(factor, [&reduction, box]() -> QString {
        return QStringLiteral("Μείωση %1 % (κωδικός %2 σημειωμένος) — %3 (%4)")
            .arg(qRound((1.0 - reduction.factor) * 100.0))
            .arg(box)
            .arg(LawTables::yearsText(reduction.years), QString::fromUtf16(reduction.source.law));
    });
}

template<typename Num> Num personCarPresumption(const E1Values &e1, Person person)
{
    const PersonCodesOf<Num> E(e1, person);
    return E(851) + E(853) + E(855) + E(857);
}

template<typename Num> Num personBoatPresumption(const E1Values &e1, Person person)
{
    const PersonCodesOf<Num> E(e1, person);
    return E(711) + E(713) + E(731);
}

template<typename Num> Num personAircraftPresumption(const E1Values &e1, Person person)
{
    return PersonCodesOf<Num>(e1, person)(715);
}

template<typename Num> Num personPoolPresumption(const E1Values &e1, Person person)
{
    return PersonCodesOf<Num>(e1, person)(765);
}

template<typename Num>
PersonValuesOf<Num> splitHouseholdAmount(
    const Num &amount, const E1Values &e1, const TaxedIncomeOf<Num> &taxpayer, const TaxedIncomeOf<Num> &spouse)
{
    const Num taxpayerOther = householdCode<Num>(e1, 661);
    const Num spouseOther = householdCode<Num>(e1, 662);
    const Num taxpayerIncome = named(taxpayer.taxedIncome, u"Φορολογηθέν εισόδημα υπόχρεου");
    const Num spouseIncome = named(spouse.taxedIncome, u"Φορολογηθέν εισόδημα συζύγου");
    if (taxpayer.incomeBase + taxpayerOther + spouse.incomeBase + spouseOther > 0.0
        && taxpayerIncome + spouseIncome > 0.0) {
        const Num N = named(taxpayerIncome + spouseIncome + taxpayerOther + spouseOther, u"Σύνολο εισοδημάτων");
        // N can only fall to 0 or below through negative codes 661/662, which no return
        // holds; the taxpayer then carries the whole amount rather than a division by 0.
        if (N > 0.0)
            return { named((taxpayerIncome + taxpayerOther) / N * amount, u"Μερίδιο υπόχρεου κατά το εισόδημα"),
                named((spouseIncome + spouseOther) / N * amount, u"Μερίδιο συζύγου κατά το εισόδημα") };
    }
    return { amount, Num(0.0) };
}

template<typename Num> PersonValuesOf<Num> presumptionIncreaseValues(const E1Values &e1, int year)
{
    const LawTables::PresumptionIncrease &law = LawTables::presumptionIncrease(year);
    if (!law.applies)
        return {};
    const auto E = [&e1](int code) { return householdCode<Num>(e1, code); };
    const Num k = named(maxOf(E(795) + E(796) - double(law.freeElements), Num(0.0)), u"Στοιχεία πέραν των ελεύθερων");
    const Num PT = named(2.0 * E(707) + E(709) + E(713) + 2.0 * E(731) + E(715) + E(765), u"Τεκμήρια υπόχρεου");
    const Num PS = named(2.0 * E(708) + E(710) + E(714) + 2.0 * E(732) + E(716) + E(766), u"Τεκμήρια συζύγου");
    if (PT + PS <= law.threshold)
        return {};

    // The row holds the increase only: the presumptions themselves are in their own rows.
    const Num rate = inputAs<Num>(law.ratePerElement, [&law]() -> QString {
        return QStringLiteral("Προσαύξηση ανά στοιχείο — %1 (%2)")
            .arg(LawTables::yearsText(law.years), QString::fromUtf16(law.source.law));
    });
    const Num taxpayerIncrease = named(rate * k * PT, u"Προσαύξηση υπόχρεου");
    const Num spouseIncrease = named(rate * k * PS, u"Προσαύξηση συζύγου");
    const Num cap = named(law.capMultiple * E(767), u"Ανώτατο όριο της προσαύξησης (κωδικός 767)");
    if (cap < taxpayerIncrease + spouseIncrease) {
        const Num taxpayer = named(PT / (PT + PS) * cap, u"Μερίδιο υπόχρεου στο ανώτατο όριο");
        return { taxpayer, named(cap - taxpayer, u"Υπόλοιπο του ανώτατου ορίου") };
    }
    return { taxpayerIncrease, spouseIncrease };
}

#define KEROVAN_INSTANTIATE(Num)                                                                                       \
    template Num reducedPresumption<Num>(const Num &, const E1Values &, Person, int);                                  \
    template Num personCarPresumption<Num>(const E1Values &, Person);                                                  \
    template Num personBoatPresumption<Num>(const E1Values &, Person);                                                 \
    template Num personAircraftPresumption<Num>(const E1Values &, Person);                                             \
    template Num personPoolPresumption<Num>(const E1Values &, Person);                                                 \
    template PersonValuesOf<Num> splitHouseholdAmount<Num>(                                                            \
        const Num &, const E1Values &, const TaxedIncomeOf<Num> &, const TaxedIncomeOf<Num> &);                        \
    template PersonValuesOf<Num> presumptionIncreaseValues<Num>(const E1Values &, int);
KEROVAN_INSTANTIATE(double)
KEROVAN_INSTANTIATE(TracedAmount)
#undef KEROVAN_INSTANTIATE
