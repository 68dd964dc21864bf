#pragma once

#include "base/BuildYear.h"

#include <QString>

#include <array>

// Which years the worksheet holds: a box per year up to the last tax year and the first-year field
// that extends the range below 2000.
class YearSelection
{
public:
    static constexpr int FirstBoxYear = BuildYear::FirstSelectableYear;
    static constexpr int LastBoxYear = BuildYear::LastTaxYear;

    // As at window creation: the fetch years checked, the years before them not; first
    // year "2000", value 0.
    YearSelection();

    bool isChecked(int year) const;
    void setChecked(int year, bool checked);

    // The first-year field: its text (also the caption of cb2000) and its integer
    // value, which is 0 until the text first changes.
    const QString &firstYearText() const { return m_firstYearText; }
    int firstYearValue() const { return m_firstYearValue; }
    void setFirstYear(const QString &text, int value);

    // The years below 2000 that the rebuild appends: 1999 down to the value, when
    // 1990 < value < 2000 and 2000 is checked. Returns 0 when none are appended.
    int earliestExtraYear() const;

    // Sets the boxes from a worksheet's column count: a year is present when its
    // spouse column is below the count.
    void setFromColumnCount(int columnCount);

private:
    std::array<bool, LastBoxYear - FirstBoxYear + 1> m_checked {};
    QString m_firstYearText = QString::number(FirstBoxYear);
    int m_firstYearValue = 0;
};
