/*
 * Tests Greek tax numbers by their check digit and words the refusals. afmRefusal and afmProblem
 * both call isValidAFM first, so an empty text gets no message from either.
 */
#include "base/AfmCheck.h"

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
    // For example, 12345678 gives 256+256+192+128+80+48+28+16 = 1004, and 1004 mod 11 = 3, so
    // 123456783 passes.
    return digits.at(8).unicode() - '0' == (sum % 11) % 10;
}

QString invalidAfmMessage(const QString &afm)
{
    return QStringLiteral("Ο ΑΦΜ %1 δεν είναι έγκυρος").arg(afm);
}

QString afmRefusal(const QString &afm)
{
    return isValidAFM(afm) ? QString() : invalidAfmMessage(afm);
}

QString afmProblem(const QString &afm)
{
    if (isValidAFM(afm))
        return QString();
    if (afm.size() < 9)
        return QStringLiteral("έχει %1 χαρακτήρες αντί για 9 ψηφία").arg(afm.size());
    // From here on the text is invalid and has at least nine characters, so either a non-digit or
    // the check digit is to blame.
    const QStringView digits = QStringView(afm).right(9);
    for (const QChar ch : digits)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return QStringLiteral("τα 9 τελευταία του σύμβολα πρέπει να είναι ψηφία");
    return QStringLiteral("το τελευταίο ψηφίο (ψηφίο ελέγχου) δεν ταιριάζει με τα 8 πρώτα");
}
