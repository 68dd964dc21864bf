#include "worksheet/ResidencePresumption.h"

#include "base/E1Values.h"
#include "worksheet/Rounding.h"

#include <array>
#include <cstddef>

namespace {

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

PersonValues rowFromResults(const E1Values &e1)
{
    return {e1.value(115) + e1.value(117) + e1.value(119), e1.value(116) + e1.value(118) + e1.value(120)};
}

} // namespace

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
    const double M = mainArea;
    if (year <= 2011) {
        double amount = 0.0;
        if (M <= 80)
            amount = 30 * M;
        else if (M <= 120)
            amount = 2400 + 50 * (M - 80);
        else if (M <= 200)
            amount = 4400 + 80 * (M - 120);
        else if (M <= 300)
            amount = 10800 + 150 * (M - 200);
        else
            amount = 25800 + 300 * (M - 300);
        return amount + 30 * auxiliaryArea;
    }
    double amount = 0.0;
    if (M <= 80)
        amount = 40 * M;
    else if (M <= 120)
        amount = 3200 + 65 * (M - 80);
    else if (M <= 200)
        amount = 5800 + 110 * (M - 120);
    else if (M <= 300)
        amount = 14600 + 200 * (M - 200);
    else
        amount = 34600 + 400 * (M - 300);
    return amount + 40 * auxiliaryArea;
}

PersonValues computeResidencesBefore2011(E1Values &e1, int year)
{
    for (int code = 115; code <= 120; ++code)
        e1.setValue(code, 0.0);
    const double threshold = year < 2007 ? 150.0 : 0.0;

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
        if (!(z > 0) || !computed)
            continue;

        const int zone = roundHalfEven(z);
        const double monthly = zone * (M + 0.2 * A) * zoneFactorBefore2011(zone)
            * ageFactor(roundHalfEven(e1.value(codes.yearBuilt)), year) * 0.035 / 12;
        const int months = roundHalfEven(e1.value(codes.months));
        e1.setValue(codes.taxpayerResult, months * monthly * pT / 100);
        e1.setValue(codes.spouseResult, months * monthly * pS / 100);
    }
    return rowFromResults(e1);
}

PersonValues computeResidencesFrom2011(E1Values &e1, int year)
{
    e1.setValue(115, 0.0);
    e1.setValue(117, 0.0);
    e1.setValue(119, 0.0);

    for (std::size_t r = 0; r < Residences.size(); ++r) {
        const ResidenceCodes &codes = Residences[r];
        const double M = e1.value(codes.mainArea);
        const double A = e1.value(codes.auxiliaryArea);
        const double pT = e1.value(codes.taxpayerPercent);
        const double pS = e1.value(codes.spousePercent);
        const double F = e1.value(codes.areaAtHalf);

        const double base = residenceScale(M, 0, year);
        const double aux = residenceScale(0, A, year);
        const double f = zoneFactorFrom2011(roundHalfEven(e1.value(codes.zonePrice)));
        const double g = e1.value(codes.factorBox) == 1.0 ? 1.2 : 1.0;
        const double h = r == 0 ? 1.0 : 0.5;
        // The share F / M of the main-area amount counts at half.
        const double L = M <= 0 ? 0.0 : (h * base * f * g / 12) * (F / M);
        const double monthly = ((base + aux) * h * f * g) / 12 - L / 2;
        const int months = roundHalfEven(e1.value(codes.months));
        e1.setValue(codes.taxpayerResult, months * monthly * pT / 100);
        e1.setValue(codes.spouseResult, months * monthly * pS / 100);
    }

    const PersonValues residences = rowFromResults(e1);
    return {residences.taxpayer + e1.value(707), residences.spouse + e1.value(708)};
}
