#include "cli/YearList.h"
#include "base/BuildYear.h"

#include <QRegularExpression>

std::optional<QList<int>> parseYearList(const QString &text, int low, int high, QString *error)
{
    static const QRegularExpression item(QStringLiteral("^(\\d{4})(?:-(\\d{4}))?$"));
    QList<int> years;
    const QStringList parts = text.split(QLatin1Char(','));
    for (const QString &part : parts) {
        const auto match = item.match(part.trimmed());
        if (!match.hasMatch()) {
            *error = QStringLiteral("Μη έγκυρη λίστα ετών στο --years: «%1» (π.χ. %2-%3 ή 2010,2014-2016).")
                         .arg(part.trimmed())
                         .arg(BuildYear::FirstFetchYear)
                         .arg(BuildYear::LastTaxYear);
            return std::nullopt;
        }
        const int first = match.captured(1).toInt();
        const int last = match.captured(2).isEmpty() ? first : match.captured(2).toInt();
        if (first > last || first < low || last > high) {
            *error = QStringLiteral("Τα έτη του --years πρέπει να είναι από %1 έως %2 (δόθηκε «%3»).")
                         .arg(low)
                         .arg(high)
                         .arg(part.trimmed());
            return std::nullopt;
        }
        for (int year = first; year <= last; ++year) {
            if (!years.contains(year))
                years.append(year);
        }
    }
    return years;
}
