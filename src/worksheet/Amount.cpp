/*
 * Formats and parses amounts in the Greek style, with dots grouping thousands and a comma before
 * the cents. FormatAmount rounds half to even on the decimal digits of the value's
 * 15-significant-digit form, not on the binary double. ParseAmount reads that style back, and
 * amountTextFor chooses per WriteRule between the text and a blank.
 */
#include "worksheet/Amount.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// Adds one unit in the last place of a string of decimal digits; returns the carry.
bool incrementDigits(QString &digits)
{
    // Going from the last digit leftward, nines become zeros until a smaller digit takes the one:
    // "099" gives "100" with no carry, while "99" gives "00" and returns true.
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] == QLatin1Char('9')) {
            digits[i] = QLatin1Char('0');
        } else {
            digits[i] = QChar(digits[i].unicode() + 1);
            return false;
        }
    }
    return true;
}

QString groupThousands(const QString &integerDigits)
{
    QString grouped;
    const qsizetype n = integerDigits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A dot goes before each digit that has a multiple of three digits after it, so "1234567"
        // becomes "1.234.567".
        if (i > 0 && (n - i) % 3 == 0)
            grouped += QLatin1Char('.');
        grouped += integerDigits[i];
    }
    return grouped;
}

} // namespace

QString FormatAmount(double value)
{
    if (!std::isfinite(value) || value == 0.0)
        return QStringLiteral("0,00");

    // 15 significant digits as d.dddddddddddddde±XX, then decimal rounding to cents.
    const QString scientific = QString::number(std::fabs(value), 'e', 14);
    const qsizetype ePos = scientific.indexOf(QLatin1Char('e'));
    // The digits without the point: 1234.5 gives "1.23450000000000e+03", so the mantissa is
    // "123450000000000" and the exponent 3.
    const QString mantissa = scientific.left(1) + scientific.mid(2, ePos - 2);
    const int exponent = scientific.mid(ePos + 1).toInt();

    QString integerPart;
    QString fraction;
    if (exponent >= 0) {
        // The first exponent+1 digits are the integer part, zero-padded for 15 or more digits;
        // 1234.5 gives "1234" and the fraction "50000000000".
        const QString padded = mantissa + QString(qMax(0, exponent + 1 - int(mantissa.size())), QLatin1Char('0'));
        integerPart = padded.left(exponent + 1);
        fraction = padded.mid(exponent + 1);
    } else {
        integerPart = QStringLiteral("0");
        // 0.005 gives the fraction "00" plus the mantissa; rest begins with an exact 5 after the
        // even cents "00", so it stays "0,00".
        fraction = QString(-exponent - 1, QLatin1Char('0')) + mantissa;
    }
    // Gives two cent digits even when the fraction is empty, as it is for values with 15 or more
    // integer digits.
    fraction += QStringLiteral("00");
    QString cents = fraction.left(2);
    const QString rest = fraction.mid(2);

    bool roundUp = false;
    if (!rest.isEmpty() && rest[0] > QLatin1Char('5')) {
        roundUp = true;
    } else if (!rest.isEmpty() && rest[0] == QLatin1Char('5')) {
        // exactHalf holds when every digit after the 5 is zero; then only an odd last cent rounds
        // up, so 0.125 gives "0,12" and 0.135 gives "0,14".
        const bool exactHalf = rest.mid(1).count(QLatin1Char('0')) == rest.size() - 1;
        const int lastKept = cents[1].digitValue();
        roundUp = !exactHalf || (lastKept % 2 == 1);
    }
    // A carry out of the cents adds one to the integer part, and a carry out of that prepends a 1:
    // 999.995 becomes "1.000,00".
    if (roundUp && incrementDigits(cents) && incrementDigits(integerPart))
        integerPart.prepend(QLatin1Char('1'));

    while (integerPart.size() > 1 && integerPart.startsWith(QLatin1Char('0')))
        integerPart.remove(0, 1);

    const bool isZero = integerPart == QLatin1String("0") && cents == QLatin1String("00");
    QString text = groupThousands(integerPart) + QLatin1Char(',') + cents;
    // No minus sign when rounding gives zero, so -0.004 shows "0,00".
    if (value < 0 && !isZero)
        text.prepend(QLatin1Char('-'));
    return text;
}

std::optional<double> ParseAmount(const QString &text)
{
    // An optional sign, then digits with an optional comma and decimals or a comma followed by
    // decimals, then an optional exponent; dots are removed first, so "1.234,5" and "12.34,5" both
    // read 1234.5.
    static const QRegularExpression pattern(
        QStringLiteral("^[+-]?(\\d+,?\\d*|,\\d+)([eE][+-]?\\d+)?$"));
    QString cleaned = text;
    cleaned.remove(QLatin1Char('.'));
    cleaned = cleaned.trimmed();
    if (!pattern.match(cleaned).hasMatch())
        return std::nullopt;
    cleaned.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = cleaned.toDouble(&ok);
    // Also refuses an exponent too large to hold, such as "1e999".
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString notAnAmountMessage(const QString &text)
{
    return QStringLiteral("Το «%1» δεν είναι έγκυρο ποσό.").arg(text);
}

QString amountTextFor(double value, WriteRule rule)
{
    switch (rule) {
    case WriteRule::IfPositive:
        return value > 0 ? FormatAmount(value) : QString();
    case WriteRule::IfNotZero:
        return value != 0 ? FormatAmount(value) : QString();
    case WriteRule::Always:
        break;
    }
    return FormatAmount(value);
}
