#pragma once

#include <QList>
#include <QString>

class Worksheet;

// Which years a many-clients run fetches for each client: the last tax year alone, a
// list of years (a range in the window), or each client's own ticked years.
struct ClientYearChoice
{
    enum class Mode { LastYear, Listed, Ticked };

    Mode mode = Mode::LastYear;
    // The years of Mode::Listed.
    QList<int> listed;

    static ClientYearChoice lastYear() { return {}; }
    static ClientYearChoice ticked() { return { Mode::Ticked, {} }; }
    static ClientYearChoice years(const QList<int> &years) { return { Mode::Listed, years }; }

    // "last", "ticked" or the years in order ("2025,2024,2016"): the run's choice key
    // holds it, so that a resume asks for the same years.
    QString text() const;

    // The years asked of this client, newest first, from the first year with a fetch
    // button to the last tax year.
    QList<int> yearsFor(const Worksheet &worksheet) const;
};
