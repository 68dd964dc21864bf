#include "portal/AssessmentText.h"

#include "base/Amount.h"
#include "base/E1Values.h"

#include <QRegularExpression>

namespace {

bool isTrimmable(QChar c)
{
    return c.unicode() <= 0x20;
}

// Takes off every character up to and including the blank at both ends.
QStringView trimmed(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmable(text.at(begin)))
        ++begin;
    while (end > begin && isTrimmable(text.at(end - 1)))
        --end;
    return text.sliced(begin, end - begin);
}

bool isDecimalDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int reportCode(int code, int year)
{
    if (year > 2014) {
        if (code == 115)
            return 515;
        if (code == 117)
            return 517;
    }
    return code;
}

// The rest of the line is a view that only moves forward, so a long line costs its
// length once, not once per colon.
void readLine(QStringView rest, int year, E1Values &values)
{
    for (;;) {
        const qsizetype colon = rest.indexOf(QLatin1Char(':'));
        if (colon < 0)
            return;
        const bool hasCode = colon >= 3 && isDecimalDigit(rest.at(colon - 3)) && isDecimalDigit(rest.at(colon - 2))
            && isDecimalDigit(rest.at(colon - 1));
        if (!hasCode) {
            rest = rest.sliced(colon + 1);
            continue;
        }
        const int code = reportCode(rest.sliced(colon - 3, 3).toInt(), year);
        const QStringView after = trimmed(rest.sliced(colon + 1));
        const qsizetype space = after.indexOf(QLatin1Char(' '));
        const QStringView valueText = space < 0 ? after : after.first(space);
        if (const auto amount = parseAmount(valueText))
            values.setValue(code, *amount);
        if (space < 0)
            return;
        rest = trimmed(after.sliced(space + 1));
    }
}

} // namespace

void readAssessmentText(const QString &text, int year, E1Values &values)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = text.split(lineBreak);
    for (const QString &line : lines)
        readLine(line, year, values);
}
