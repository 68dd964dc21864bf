#pragma once

#include "base/E1Values.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

// One reading of a year's E1 values.
struct E1Reading
{
    // Where the values came from: PrintPageSource, AssessmentReportSource,
    // CommandLineSource or a file name.
    QString source;
    // Invalid when unknown (a damaged time in the side file).
    QDateTime read;
    // The codes with a value other than 0.
    QMap<int, double> values;

    bool operator==(const E1Reading &) const = default;
};

// The E1 values a worksheet's years were computed from, kept per year so that a year
// can be explained and recomputed without the portal: the latest reading, and the
// earlier ones whose values it replaced (an amended return read again).
struct KeptE1Year
{
    QString source;
    QDateTime read;
    QMap<int, double> values;
    // Earlier readings, oldest first; each differs in its values from the one after it.
    QList<E1Reading> history;

    E1Reading reading() const { return E1Reading { source, read, values }; }

    bool operator==(const KeptE1Year &) const = default;
};

class KeptE1Values
{
public:
    static const QString PrintPageSource;
    static const QString AssessmentReportSource;
    static const QString CommandLineSource;

    // The page a fetch of the year reads: the print page before 2014, the assessment
    // report from 2014.
    static QString fetchSourceOf(int year) { return year >= 2014 ? AssessmentReportSource : PrintPageSource; }

    bool isEmpty() const { return m_years.isEmpty(); }
    bool contains(int year) const { return m_years.contains(year); }
    // nullptr when the year is not kept.
    const KeptE1Year *year(int year) const;
    QList<int> years() const { return m_years.keys(); }

    // Keeps the non-zero codes of the set as the year's values. Earlier values of the
    // year that differ go into its history, so nothing read is lost.
    void keep(
        int year, const E1Values &e1, const QString &source, const QDateTime &read = QDateTime::currentDateTimeUtc());
    void keep(int year, const KeptE1Year &values) { m_years.insert(year, values); }
    void remove(int year) { m_years.remove(year); }
    void clear() { m_years.clear(); }

    // Clears the set and fills it with the year's values; false (the set untouched)
    // when the year is not kept.
    bool fill(int year, E1Values &e1) const;

    bool operator==(const KeptE1Values &) const = default;

private:
    QMap<int, KeptE1Year> m_years;
};
