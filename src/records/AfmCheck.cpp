/*
 * Implements the check-digit test declared in the header, checking each of the last nine
 * characters for a digit while adding up the weighted sum.
 */
#include "records/AfmCheck.h"

bool isValidAFM(const QString &text)
{
    if (text.isEmpty())
        return true;
    if (text.size() < 9)
        return false;
    const QStringView digits = QStringView(text).right(9);
    int sum = 0;
    for (int i = 0; i < 9; ++i) {
        const QChar ch = digits.at(i);
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
        if (i < 8)
            sum += (ch.unicode() - '0') << (8 - i);
    }
    // A remainder of 10 gives check digit 0.
    return digits.at(8).unicode() - '0' == (sum % 11) % 10;
}
