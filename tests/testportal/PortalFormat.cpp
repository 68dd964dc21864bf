#include "testportal/PortalFormat.h"

#include <cmath>

namespace PortalFormat {

QString amount(double value)
{
    const qint64 cents = qint64(std::llround(std::fabs(value) * 100.0));
    QString whole = QString::number(cents / 100);
    for (int i = int(whole.size()) - 3; i > 0; i -= 3)
        whole.insert(i, QLatin1Char('.'));
    const QString sign = (value < 0 && cents != 0) ? QStringLiteral("-") : QString();
    return sign + whole + QLatin1Char(',') + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
}

int afmCheckDigit(const QString &firstEight)
{
    int sum = 0;
    for (int i = 0; i < 8; ++i)
        sum += firstEight.at(i).digitValue() << (8 - i);
    return (sum % 11) % 10;
}

bool isValidAfm(const QString &afm)
{
    if (afm.size() != 9)
        return false;
    for (const QChar c : afm) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return afm.at(8).digitValue() == afmCheckDigit(afm.left(8));
}

} // namespace PortalFormat
