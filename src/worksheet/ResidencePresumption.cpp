#include "worksheet/ResidencePresumption.h"

#include "base/E1Values.h"
#include "worksheet/PersonCodes.h"
#include "worksheet/Rounding.h"

#include <array>
#include <cstddef>

// Named rather than anonymous: the traced rules capture these in lambdas of templates
// with external linkage.
namespace ResidenceTable {

// The E1 codes of one residence. They belong to the household: the two ownership
// percentages split each residence between the persons.
struct ResidenceCodes
{
    int mainArea;
    int auxiliaryArea;
    int taxpayerPercent;
    int spousePercent;
    int months;
    int zonePrice;
    int yearBuilt;       // rule before 2011
    int areaAtHalf;      // rule from 2011
    int factorBox;       // rule from 2011: ticked means factor 1.2
    int taxpayerResult;
    int spouseResult;
};

constexpr std::array<ResidenceCodes, 3> Residences = {{
    {211, 212, 213, 214, 215, 216, 217, 231, 240, 115, 116},
    {218, 219, 220, 221, 222, 223, 224, 232, 241, 117, 118},
    {225, 226, 227, 228, 229, 230, 231, 233, 242, 119, 120},
}};

// Second and third residences are computed before 2011 only when these are 0.
constexpr int SecondResidenceExemption = 204;
constexpr int ThirdResidenceExemption = 205;

} // namespace ResidenceTable

using namespace ResidenceTable;

double zoneFactorBefore2011(int zonePrice)
{
    if (zonePrice <= 440)
        return 1.1;
    if (zonePrice <= 734)
        return 1.2;
    if (zonePrice <= 1174)
        return 1.3;
    return 1.4;
}

double ageFactor(int yearBuilt, int year)
{
    if (yearBuilt <= 99)
        yearBuilt += 1900;
    const long long age = static_cast<long long>(year) - yearBuilt - 2;
    if (age <= 0)
        return 1.0;
    if (age <= 5)
        return 0.9;
    if (age <= 10)
        return 0.8;
    if (age <= 15)
        return 0.75;
    if (age <= 20)
        return 0.7;
    if (age <= 25)
        return 0.65;
    return 0.6;
}

double zoneFactorFrom2011(int zonePrice)
{
    if (zonePrice >= 5000)
        return 1.7;
    if (zonePrice >= 2800)
        return 1.4;
    return 1.0;
}

double residenceScale(double mainArea, double auxiliaryArea, int year)
{
    return residenceScale<double>(mainArea, auxiliaryArea, year);
}

template<typename Num>
Num residenceScale(const Num &mainArea, const Num &auxiliaryArea, int year)
{
    const Num &M = mainArea;
    if (year <= 2011) {
        Num amount = 0.0;
        if (M <= 80.0)
            amount = 30.0 * M;
        else if (M <= 120.0)
            amount = 2400.0 + 50.0 * (M - 80.0);
        else if (M <= 200.0)
            amount = 4400.0 + 80.0 * (M - 120.0);
        else if (M <= 300.0)
            amount = 10800.0 + 150.0 * (M - 200.0);
        else
            amount = 25800.0 + 300.0 * (M - 300.0);
        return amount + 30.0 * auxiliaryArea;
    }
    Num amount = 0.0;
    if (M <= 80.0)
        amount = 40.0 * M;
    else if (M <= 120.0)
        amount = 3200.0 + 65.0 * (M - 80.0);
    else if (M <= 200.0)
        amount = 5800.0 + 110.0 * (M - 120.0);
    else if (M <= 300.0)
        amount = 14600.0 + 200.0 * (M - 200.0);
    else
        amount = 34600.0 + 400.0 * (M - 300.0);
    return amount + 40.0 * auxiliaryArea;
}

namespace {

template<typename Num>
Num code(const E1Values &e1, int number, const char16_t *role)
{
    return inputAs<Num>(e1.value(number), [&]() -> QString { return QStringLiteral("%1 (κωδικός %2)").arg(QString::fromUtf16(role)).arg(number); },
                        number);
}

QString residenceName(std::size_t r)
{
    return QStringLiteral("Κατοικία %1").arg(r + 1);
}

// The persons' shares of one residence: months × monthly amount × percentage / 100.
template<typename Num>
PersonValuesOf<Num> shares(E1Values &e1, const ResidenceCodes &codes, std::size_t r, const Num &monthly)
{
    const int monthCount = roundHalfEven(e1.value(codes.months));
    const Num months = inputAs<Num>(monthCount, [&]() -> QString { return QStringLiteral("Μήνες χρήσης (κωδικός %1, ακέραιοι)").arg(codes.months); });
    const Num pT = code<Num>(e1, codes.taxpayerPercent, u"Ποσοστό υπόχρεου");
    const Num pS = code<Num>(e1, codes.spousePercent, u"Ποσοστό συζύγου");
    const Num taxpayer = named(months * monthly * pT / 100.0, [&]() -> QString { return residenceName(r) + QStringLiteral(", μερίδιο υπόχρεου"); });
    const Num spouse = named(months * monthly * pS / 100.0, [&]() -> QString { return residenceName(r) + QStringLiteral(", μερίδιο συζύγου"); });
    e1.setValue(codes.taxpayerResult, plain(taxpayer));
    e1.setValue(codes.spouseResult, plain(spouse));
    return {taxpayer, spouse};
}

// A residence the rule leaves out: its shares are 0.
template<typename Num>
Num leftOut(std::size_t r, const char16_t *why)
{
    return inputAs<Num>(0.0, [&]() -> QString { return residenceName(r) + QStringLiteral(": δεν υπολογίζεται (") + QString::fromUtf16(why) + QLatin1Char(')'); });
}

} // namespace

template<typename Num>
PersonValuesOf<Num> residencesBefore2011(E1Values &e1, int year)
{
    for (int result = 115; result <= 120; ++result)
        e1.setValue(result, 0.0);
    const double threshold = year < 2007 ? 150.0 : 0.0;

    PersonValuesOf<Num> row;
    for (std::size_t r = 0; r < Residences.size(); ++r) {
        const ResidenceCodes &codes = Residences[r];
        const double M = e1.value(codes.mainArea);
        const double A = e1.value(codes.auxiliaryArea);
        const double pT = e1.value(codes.taxpayerPercent);
        const double pS = e1.value(codes.spousePercent);
        const double z = e1.value(codes.zonePrice);
        const double ownedArea = (M + A) * ((pT + pS) / 100);

        bool computed = false;
        if (r == 0)
            computed = ownedArea > 200;
        else if (r == 1)
            computed = ownedArea > threshold && e1.value(SecondResidenceExemption) == 0.0;
        else
            computed = ownedArea > threshold && e1.value(ThirdResidenceExemption) == 0.0;
        PersonValuesOf<Num> share{leftOut<Num>(r, u"τιμή ζώνης 0 ή εμβαδόν κάτω από το όριο ή απαλλαγή"), Num(0.0)};
        if (z > 0 && computed) {
            const int zone = roundHalfEven(z);
            const int built = roundHalfEven(e1.value(codes.yearBuilt));
            const Num monthly = named(
                inputAs<Num>(zone, [&]() -> QString { return QStringLiteral("Τιμή ζώνης (κωδικός %1, ακέραια)").arg(codes.zonePrice); })
                    * (code<Num>(e1, codes.mainArea, u"Κύρια επιφάνεια τ.μ.")
                       + 0.2 * code<Num>(e1, codes.auxiliaryArea, u"Βοηθητική επιφάνεια τ.μ."))
                    * inputAs<Num>(zoneFactorBefore2011(zone), [&]() -> QString { return QStringLiteral("Συντελεστής τιμής ζώνης %1 (κωδικός %2)").arg(zone).arg(codes.zonePrice); })
                    * inputAs<Num>(ageFactor(built, year),
                                   [&]() -> QString { return QStringLiteral("Συντελεστής παλαιότητας (έτος κατασκευής %1, κωδικός %2)").arg(built).arg(codes.yearBuilt); })
                    * 0.035 / 12.0,
                u"Μηνιαίο τεκμήριο");
            share = shares(e1, codes, r, monthly);
        }
        if (r == 0) {
            row = share;
        } else {
            row.taxpayer = row.taxpayer + share.taxpayer;
            row.spouse = row.spouse + share.spouse;
        }
    }
    return row;
}

template<typename Num>
PersonValuesOf<Num> residencesFrom2011(E1Values &e1, int year)
{
    e1.setValue(115, 0.0);
    e1.setValue(117, 0.0);
    e1.setValue(119, 0.0);

    PersonValuesOf<Num> row;
    for (std::size_t r = 0; r < Residences.size(); ++r) {
        const ResidenceCodes &codes = Residences[r];
        const Num M = code<Num>(e1, codes.mainArea, u"Κύρια επιφάνεια τ.μ.");
        const Num A = code<Num>(e1, codes.auxiliaryArea, u"Βοηθητική επιφάνεια τ.μ.");
        const Num F = code<Num>(e1, codes.areaAtHalf, u"Επιφάνεια που μετρά στο μισό τ.μ.");

        const Num base = named(residenceScale<Num>(M, Num(0.0), year),
                               [&]() -> QString { return QStringLiteral("Κλίμακα έτους %1 για την κύρια επιφάνεια").arg(year); });
        const Num aux = named(residenceScale<Num>(Num(0.0), A, year),
                              [&]() -> QString { return QStringLiteral("Κλίμακα έτους %1 για τη βοηθητική επιφάνεια").arg(year); });
        const int zone = roundHalfEven(e1.value(codes.zonePrice));
        const Num f = inputAs<Num>(zoneFactorFrom2011(zone), [&]() -> QString { return QStringLiteral("Συντελεστής τιμής ζώνης %1 (κωδικός %2)").arg(zone).arg(codes.zonePrice); });
        const bool ticked = e1.value(codes.factorBox) == 1.0;
        const Num g = inputAs<Num>(ticked ? 1.2 : 1.0, [&]() -> QString {
            return QStringLiteral("Συντελεστής 1,2 (κωδικός %1 %2)").arg(codes.factorBox).arg(ticked ? QStringLiteral("σημειωμένος") : QStringLiteral("κενός"));
        });
        const Num h = inputAs<Num>(r == 0 ? 1.0 : 0.5, r == 0 ? u"Πρώτη κατοικία: ολόκληρη" : u"Δεύτερη ή τρίτη κατοικία: στο μισό");
        // The share F / M of the main-area amount counts at half.
        const Num L = named(M <= 0.0 ? Num(0.0) : (h * base * f * g / 12.0) * (F / M), u"Μέρος που μετρά στο μισό L");
        const Num monthly = named(((base + aux) * h * f * g) / 12.0 - L / 2.0, u"Μηνιαίο τεκμήριο");
        const PersonValuesOf<Num> share = shares(e1, codes, r, monthly);
        if (r == 0) {
            row = share;
        } else {
            row.taxpayer = row.taxpayer + share.taxpayer;
            row.spouse = row.spouse + share.spouse;
        }
    }
    return {row.taxpayer + householdCode<Num>(e1, 707), row.spouse + householdCode<Num>(e1, 708)};
}

template TracedAmount residenceScale<TracedAmount>(const TracedAmount &, const TracedAmount &, int);
template PersonValues residencesBefore2011<double>(E1Values &, int);
template PersonValuesOf<TracedAmount> residencesBefore2011<TracedAmount>(E1Values &, int);
template PersonValues residencesFrom2011<double>(E1Values &, int);
template PersonValuesOf<TracedAmount> residencesFrom2011<TracedAmount>(E1Values &, int);
