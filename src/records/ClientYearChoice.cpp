/*
 * Turns a many-clients year choice into its key text and into the years to fetch for one
 * worksheet, which are range-checked, deduplicated and sorted newest first.
 */
#include "records/ClientYearChoice.h"

#include "base/BuildYear.h"
#include "worksheet/Worksheet.h"

#include <QStringList>

#include <algorithm>

QString ClientYearChoice::text() const
{
    switch (mode) {
    case Mode::LastYear:
        return QStringLiteral("last");
    case Mode::Ticked:
        return QStringLiteral("ticked");
    case Mode::Listed:
        break;
    }
    // Listed years are joined as stored, neither sorted nor deduplicated: {2025, 2024} gives
    // "2025,2024".
    QStringList years;
    for (const int year : listed)
        years << QString::number(year);
    return years.join(QLatin1Char(','));
}

QList<int> ClientYearChoice::yearsFor(const Worksheet &worksheet) const
{
    QList<int> asked;
    switch (mode) {
    case Mode::LastYear:
        asked = { BuildYear::LastTaxYear };
        break;
    case Mode::Listed:
        asked = listed;
        break;
    case Mode::Ticked:
        for (int year = BuildYear::FirstFetchYear; year <= BuildYear::LastTaxYear; ++year) {
            if (worksheet.years().isChecked(year))
                asked.append(year);
        }
        break;
    }
    // Years outside FirstFetchYear..LastTaxYear and repeats are dropped, and the rest are sorted
    // descending; listed {2016, 2025, 2016}, both in range, gives {2025, 2016}. The result may be
    // empty.
    QList<int> years;
    for (const int year : std::as_const(asked)) {
        if (year >= BuildYear::FirstFetchYear && year <= BuildYear::LastTaxYear && !years.contains(year))
            years.append(year);
    }
    std::sort(years.begin(), years.end(), std::greater<int>());
    return years;
}
