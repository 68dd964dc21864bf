#pragma once

#include <QString>

#include <array>

// Which years the worksheet holds: the boxes cb2000..cb2025 and the first-year field
// that extends the range below 2000.
class YearSelection
{
public:
    static constexpr int FirstBoxYear = 2000;
    static constexpr int LastBoxYear = 2025;

    // As at window creation: 2003..2025 checked, 2000..2002 not; first year "2000", value 0.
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
    std::array<bool, LastBoxYear - FirstBoxYear + 1> m_checked{};
    QString m_firstYearText = QStringLiteral("2000");
    int m_firstYearValue = 0;
};
