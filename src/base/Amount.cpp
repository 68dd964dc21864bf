#include "base/Amount.h"

#include <QRegularExpression>

#include <cmath>
#include <iterator>

namespace {

// Adds one unit in the last place of a string of decimal digits; returns the carry.
bool incrementDigits(QString &digits)
{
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
        if (i > 0 && (n - i) % 3 == 0)
            grouped += QLatin1Char('.');
        grouped += integerDigits[i];
    }
    return grouped;
}

} // namespace

// The exact route: the value's first 15 significant digits, rounded to cents by
// their decimal digits.
QString AmountDetail::formatFromSignificantDigits(double value)
{
    // 15 significant digits as d.dddddddddddddde±XX, then decimal rounding to cents.
    const QString scientific = QString::number(std::fabs(value), 'e', 14);
    const qsizetype ePos = scientific.indexOf(QLatin1Char('e'));
    const QString mantissa = scientific.left(1) + scientific.mid(2, ePos - 2);
    const int exponent = scientific.mid(ePos + 1).toInt();

    QString integerPart;
    QString fraction;
    if (exponent >= 0) {
        const QString padded = mantissa + QString(qMax(0, exponent + 1 - int(mantissa.size())), QLatin1Char('0'));
        integerPart = padded.left(exponent + 1);
        fraction = padded.mid(exponent + 1);
    } else {
        integerPart = QStringLiteral("0");
        fraction = QString(-exponent - 1, QLatin1Char('0')) + mantissa;
    }
    fraction += QStringLiteral("00");
    QString cents = fraction.left(2);
    const QString rest = fraction.mid(2);

    // The digits are those of the magnitude: a half cent or more goes up, away from zero.
    const bool roundUp = !rest.isEmpty() && rest[0] >= QLatin1Char('5');
    if (roundUp && incrementDigits(cents) && incrementDigits(integerPart))
        integerPart.prepend(QLatin1Char('1'));

    while (integerPart.size() > 1 && integerPart.startsWith(QLatin1Char('0')))
        integerPart.remove(0, 1);

    const bool isZero = integerPart == QLatin1String("0") && cents == QLatin1String("00");
    QString text = groupThousands(integerPart) + QLatin1Char(',') + cents;
    if (value < 0 && !isZero)
        text.prepend(QLatin1Char('-'));
    return text;
}

namespace {

// The general route: any text the amount pattern admits.
// The text without its dots and surrounding blanks, when it has the form of an
// amount, however large.
std::optional<QString> amountForm(QStringView text)
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?([0-9]+,?[0-9]*|,[0-9]+)([eE][+-]?[0-9]+)?$"));
    QString cleaned = text.toString();
    cleaned.remove(QLatin1Char('.'));
    cleaned = cleaned.trimmed();
    if (!pattern.match(cleaned).hasMatch())
        return std::nullopt;
    return cleaned;
}

std::optional<double> parseByPattern(QStringView text)
{
    std::optional<QString> form = amountForm(text);
    if (!form)
        return std::nullopt;
    QString &cleaned = *form;
    cleaned.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = cleaned.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The quick route for the usual amounts. Below 1e9 the 15 significant digits reach
// at least a thousandth of a cent, and the value times 100 is off by far less than
// that; so when that product lies clearly away from a half cent, its nearest whole
// number is the cent the exact route arrives at. Returns false when it cannot tell.
bool formatQuickly(double value, QString *text)
{
    const double magnitude = std::fabs(value);
    if (!(magnitude < 1e9))
        return false;
    const double scaled = magnitude * 100.0;
    const double whole = std::floor(scaled);
    if (std::fabs(scaled - whole - 0.5) < 1e-3)
        return false;
    const auto cents = static_cast<qint64>(scaled - whole > 0.5 ? whole + 1.0 : whole);

    // Written from the right: two decimals, ",", then groups of three digits.
    char16_t buffer[24];
    int start = int(std::size(buffer));
    qint64 rest = cents;
    buffer[--start] = char16_t(u'0' + rest % 10);
    rest /= 10;
    buffer[--start] = char16_t(u'0' + rest % 10);
    rest /= 10;
    buffer[--start] = u',';
    int digits = 0;
    do {
        if (digits > 0 && digits % 3 == 0)
            buffer[--start] = u'.';
        buffer[--start] = char16_t(u'0' + rest % 10);
        rest /= 10;
        ++digits;
    } while (rest > 0);
    if (value < 0 && cents != 0)
        buffer[--start] = u'-';
    *text = QString(reinterpret_cast<const QChar *>(buffer + start), qsizetype(std::size(buffer)) - start);
    return true;
}

enum class QuickParse { Value, NotAnAmount, Undecided };

// The quick route for plain amounts such as "-1.234,56": at most 15 digits, no
// exponent, blanks only of ASCII. The digits make a whole number below 2^53 and the
// power of ten is exact, so one division gives the nearest double, as the general
// route does. Anything else is left to the general route.
QuickParse parseQuickly(QStringView text, double *value)
{
    const QChar *it = text.constData();
    const QChar *end = it + text.size();
    const auto isBlank = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };

    // Blanks around the text; the dots are dropped wherever they stand.
    while (it != end && (isBlank(it->unicode()) || it->unicode() == u'.'))
        ++it;
    while (end != it && (isBlank(end[-1].unicode()) || end[-1].unicode() == u'.'))
        --end;

    bool negative = false;
    if (it != end && (it->unicode() == u'-' || it->unicode() == u'+')) {
        negative = it->unicode() == u'-';
        ++it;
    }
    quint64 mantissa = 0;
    int significant = 0;
    int integerDigits = 0;
    int decimals = 0;
    bool comma = false;
    for (; it != end; ++it) {
        const char16_t c = it->unicode();
        if (c >= u'0' && c <= u'9') {
            if (mantissa != 0 || c != u'0')
                ++significant;
            if (significant > 15)
                return QuickParse::Undecided;
            mantissa = mantissa * 10 + (c - u'0');
            (comma ? decimals : integerDigits) += 1;
        } else if (c == u'.') {
            continue;
        } else if (c == u',' && !comma) {
            comma = true;
        } else if (c == u',' || isBlank(c) || c == u'+' || c == u'-') {
            return QuickParse::NotAnAmount;
        } else {
            return QuickParse::Undecided; // an exponent, or a character beyond ASCII
        }
    }
    if (integerDigits == 0 && decimals == 0)
        return QuickParse::NotAnAmount;

    static constexpr double powersOfTen[]
        = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15 };
    if (decimals >= int(std::size(powersOfTen)))
        return QuickParse::Undecided;
    const double magnitude = double(mantissa) / powersOfTen[decimals];
    *value = negative ? -magnitude : magnitude;
    return QuickParse::Value;
}

// Any number the amount texts admit, the range not applied.
std::optional<double> parseNumber(QStringView text)
{
    double value = 0.0;
    switch (parseQuickly(text, &value)) {
    case QuickParse::Value:
        return value;
    case QuickParse::NotAnAmount:
        return std::nullopt;
    case QuickParse::Undecided:
        break;
    }
    return parseByPattern(text);
}

// Written as an amount, but too large for one (also too large for a double).
bool isBeyondTheRange(QStringView text)
{
    std::optional<QString> form = amountForm(text);
    if (!form)
        return false;
    form->replace(QLatin1Char(','), QLatin1Char('.'));
    const double value = form->toDouble();
    return std::isinf(value) || std::fabs(value) > MaxAmount;
}

} // namespace

QString formatAmount(double value)
{
    if (!std::isfinite(value) || value == 0.0)
        return QStringLiteral("0,00");
    QString text;
    if (formatQuickly(value, &text))
        return text;
    return AmountDetail::formatFromSignificantDigits(value);
}

std::optional<double> parseAmount(QStringView text)
{
    const std::optional<double> value = parseNumber(text);
    if (value && std::fabs(*value) > MaxAmount)
        return std::nullopt;
    return value;
}

std::optional<double> parseAmount(const QString &text)
{
    return parseAmount(QStringView(text));
}

std::optional<double> parseTypedAmount(QStringView text)
{
    const auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    QString rewritten;
    rewritten.reserve(text.size());
    bool decimalSeparator = text.contains(QLatin1Char(','));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('.')) {
            rewritten += c;
            continue;
        }
        qsizetype digits = 0;
        while (i + 1 + digits < text.size() && isDigit(text[i + 1 + digits]))
            ++digits;
        const qsizetype after = i + 1 + digits;
        const bool groupEnds = after == text.size() || text[after] == QLatin1Char('.')
            || text[after] == QLatin1Char(',') || text[after].isSpace();
        if (digits == 3 && groupEnds)
            continue; // a thousands separator
        if (decimalSeparator)
            return std::nullopt;
        decimalSeparator = true;
        rewritten += QLatin1Char(',');
    }
    return parseAmount(rewritten);
}

QString notAnAmountMessage(const QString &text)
{
    if (isBeyondTheRange(text))
        return QStringLiteral("Το «%1» ξεπερνά το μεγαλύτερο ποσό που δέχεται το πρόγραμμα (%2).")
            .arg(text, formatAmount(MaxAmount));
    return QStringLiteral("Το «%1» δεν είναι έγκυρο ποσό.").arg(text);
}

QString amountTextFor(double value, WriteRule rule)
{
    switch (rule) {
    case WriteRule::IfPositive:
        return value > 0 ? formatAmount(value) : QString();
    case WriteRule::IfNotZero:
        return value != 0 ? formatAmount(value) : QString();
    case WriteRule::Always:
        break;
    }
    return formatAmount(value);
}
