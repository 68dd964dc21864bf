#include "worksheet/TotalsRules.h"

#include "worksheet/WorksheetLayout.h"

#include <cmath>

using namespace WorksheetLayout;

namespace TotalsRules {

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

QString minimumLivingReason(int column, bool married)
{
    const bool from2011 = isFrom2011Column(column);
    if (isTaxpayerColumn(column)) {
        if (!from2011)
            return QStringLiteral("Έως το 2010 ο υπόχρεος έχει ελάχιστο ποσό διαβίωσης 2.900,00, έγγαμος ή άγαμος.");
        return married ? QStringLiteral("Από το 2011 ο έγγαμος υπόχρεος έχει ελάχιστο ποσό διαβίωσης 2.500,00.")
                       : QStringLiteral("Από το 2011 ο άγαμος υπόχρεος έχει ελάχιστο ποσό διαβίωσης 3.000,00.");
    }
    if (!married)
        return QStringLiteral("Σε έτος χωρίς γάμο η στήλη της συζύγου δεν έχει ελάχιστο ποσό διαβίωσης.");
    if (from2011)
        return QStringLiteral("Από το 2011 η σύζυγος σε έτος γάμου έχει ελάχιστο ποσό διαβίωσης 2.500,00.");
    return QStringLiteral("Έως το 2010 η σύζυγος σε έτος γάμου κρατά το ποσό που γράφτηκε στο κελί.");
}

double totalPresumptionsAndExpenses(int column, double own, double spouse, double acquisitions, double living)
{
    return totalPresumptionsAndExpensesOf<double>(column, own, spouse, acquisitions, living);
}

PersonValues carriedToFinalBalance(int taxpayerColumn, double a, double b)
{
    return carriedToFinalBalanceOf<double>(taxpayerColumn, a, b);
}

PersonValues capitalConsumptionUsed(double a, double b, double d1, double d2)
{
    return capitalConsumptionUsedOf<double>(a, b, d1, d2);
}

double finalBalance(double previous, double carried, double used)
{
    return finalBalanceOf<double>(previous, carried, used);
}

} // namespace TotalsRules
