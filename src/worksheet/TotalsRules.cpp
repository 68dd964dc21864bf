#include "worksheet/TotalsRules.h"

#include "worksheet/WorksheetLayout.h"

#include <cmath>

using namespace WorksheetLayout;

namespace TotalsRules {

namespace {
// The minimum living amount of a taxpayer up to 2010, married or not.
constexpr double LivingUpTo2010 = 2900.0;
} // namespace

bool isMarriedYear(const QString &heading, const QString &nextHeading)
{
    if (heading == MarriedSpouseHeading)
        return true;
    if (heading == SpouseHeading)
        return false;
    if (heading == TaxpayerHeading)
        return nextHeading == MarriedSpouseHeading;
    return false;
}

std::optional<QString> minimumLivingText(int column, bool married)
{
    const bool from2011 = isFrom2011Column(column);
    if (isTaxpayerColumn(column)) {
        if (!from2011)
            return QStringLiteral("2.900,00");
        return married ? QStringLiteral("2.500,00") : QStringLiteral("3.000,00");
    }
    if (!married)
        return QString();
    if (from2011)
        return QStringLiteral("2.500,00");
    return std::nullopt;
}

double totalPresumptionsAndExpenses(int column, double own, double spouse, double acquisitions, double living)
{
    if (isFrom2011Column(column))
        return own + acquisitions + living;
    if (own + spouse >= living)
        return acquisitions + own;
    return acquisitions + living;
}

PersonValues carriedToFinalBalance(int taxpayerColumn, double a, double b)
{
    if (isFrom2011Column(taxpayerColumn))
        return a + b >= 0 ? PersonValues{a, b} : PersonValues{0.0, 0.0};

    if (a >= 0 && b >= 0)
        return {a, b};
    if (a >= 0) { // b < 0
        if (a + b > 0 || a < LivingUpTo2010)
            return {a, b};
        return {-LivingUpTo2010, 0.0};
    }
    if (b >= 0) { // a < 0
        if (a + b > 0 || a >= -LivingUpTo2010)
            return {a, b};
        return {-LivingUpTo2010, b};
    }
    // Both negative.
    if (a > -LivingUpTo2010)
        return {a, -LivingUpTo2010 - a};
    return {-LivingUpTo2010, 0.0};
}

PersonValues capitalConsumptionUsed(double a, double b, double d1, double d2)
{
    double u1 = 0.0;
    double u2 = 0.0;
    if (a >= 0 && b >= 0) {
        // Nothing to cover.
    } else if (a >= 0) { // b < 0: the spouse's deficit, net of the taxpayer's surplus
        if (a + b < 0) {
            const double need = std::fabs(a + b);
            if (d2 >= need || d1 + d2 >= need)
                u2 = need;
            else
                u2 = d1 + d2;
        }
    } else if (b >= 0) { // a < 0
        if (a + b < 0) {
            const double need = std::fabs(a + b);
            if (d1 >= need || d1 + d2 >= need)
                u1 = need;
            else
                u1 = d1 + d2;
        }
    } else { // both negative
        const double deficitA = std::fabs(a);
        const double deficitB = std::fabs(b);
        if (deficitA <= d1) {
            u1 = deficitA;
            const double rest = d1 - deficitA;
            if (deficitB <= d2 || d2 + rest >= deficitB)
                u2 = deficitB;
            else
                u2 = d2 + rest;
        } else if (deficitB > d2) {
            u1 = d1;
            u2 = d2;
        } else {
            u2 = deficitB;
            const double rest = d2 - deficitB;
            u1 = d1 + rest >= deficitA ? deficitA : d1 + rest;
        }
    }
    return {u1 < 0 ? 0.0 : u1, u2 < 0 ? 0.0 : u2};
}

double finalBalance(double previous, double carried, double used)
{
    if (used > 0)
        return previous - used;
    return previous + carried - used;
}

} // namespace TotalsRules
