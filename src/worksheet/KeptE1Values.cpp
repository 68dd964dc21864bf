#include "worksheet/KeptE1Values.h"

const QString KeptE1Values::PrintPageSource = QStringLiteral("print page");
const QString KeptE1Values::AssessmentReportSource = QStringLiteral("assessment report");
const QString KeptE1Values::CommandLineSource = QStringLiteral("command line");

const KeptE1Year *KeptE1Values::year(int year) const
{
    const auto it = m_years.constFind(year);
    return it == m_years.cend() ? nullptr : &it.value();
}

void KeptE1Values::keep(int year, const E1Values &e1, const QString &source, const QDateTime &read)
{
    KeptE1Year kept { source, read, {}, {} };
    for (int code = 0; code <= E1Values::MaxCode; ++code)
        if (const double value = e1.value(code); value != 0.0)
            kept.values.insert(code, value);
    if (const auto earlier = m_years.constFind(year); earlier != m_years.cend()) {
        kept.history = earlier->history;
        if (earlier->values != kept.values)
            kept.history.append(earlier->reading());
    }
    m_years.insert(year, kept);
}

bool KeptE1Values::fill(int year, E1Values &e1) const
{
    const KeptE1Year *kept = this->year(year);
    if (!kept)
        return false;
    e1.clear();
    for (auto it = kept->values.cbegin(); it != kept->values.cend(); ++it)
        e1.setValue(it.key(), it.value());
    return true;
}
