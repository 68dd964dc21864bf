#include "worksheet/YearSelection.h"
#include "base/BuildYear.h"

#include "worksheet/WorksheetLayout.h"

YearSelection::YearSelection()
{
    for (int year = BuildYear::FirstFetchYear; year <= LastBoxYear; ++year)
        setChecked(year, true);
}

bool YearSelection::isChecked(int year) const
{
    if (year < FirstBoxYear || year > LastBoxYear)
        return false;
    return m_checked[size_t(year - FirstBoxYear)];
}

void YearSelection::setChecked(int year, bool checked)
{
    if (year < FirstBoxYear || year > LastBoxYear)
        return;
    m_checked[size_t(year - FirstBoxYear)] = checked;
}

void YearSelection::setFirstYear(const QString &text, int value)
{
    m_firstYearText = text;
    m_firstYearValue = value;
}

int YearSelection::earliestExtraYear() const
{
    if (m_firstYearValue >= BuildYear::EarliestFirstYear && m_firstYearValue < FirstBoxYear && isChecked(FirstBoxYear))
        return m_firstYearValue;
    return 0;
}

void YearSelection::setFromColumnCount(int columnCount)
{
    for (int year = FirstBoxYear; year <= LastBoxYear; ++year)
        setChecked(year, WorksheetLayout::spouseColumn(year) < columnCount);
}
