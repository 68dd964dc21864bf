/*
 * Formats amounts the way the portal prints them, and checks taxpayer numbers by requiring exactly
 * nine characters before the program's own check.
 */
#include "testportal/PortalFormat.h"

#include "base/AfmCheck.h"

#include <cmath>

namespace PortalFormat {

QString amount(double value)
{
    // Rounds the absolute value to whole cents, so 1234567.891 gives 123456789 cents; inserting
    // dots from the right gives "1.234.567" and then ",89".
    const qint64 cents = qint64(std::llround(std::fabs(value) * 100.0));
    QString whole = QString::number(cents / 100);
    for (int i = int(whole.size()) - 3; i > 0; i -= 3)
        whole.insert(i, QLatin1Char('.'));
    // The sign goes only on amounts that do not round to zero, so -0.004 prints as "0,00" rather
    // than "-0,00".
    const QString sign = (value < 0 && cents != 0) ? QStringLiteral("-") : QString();
    return sign + whole + QLatin1Char(',') + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
}

bool isValidAfm(const QString &afm)
{
    return afm.size() == 9 && isValidAFM(afm);
}

} // namespace PortalFormat
