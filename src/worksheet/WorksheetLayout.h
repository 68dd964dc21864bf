#pragma once

#include "base/BuildYear.h"

#include <QString>
#include <QStringList>

// The fixed scheme of the worksheet: its rows, captions and the year-column rule.
namespace WorksheetLayout {

inline constexpr int RowCount = 40;
inline constexpr int FixedRows = 2;
inline constexpr int FixedColumns = 1;
inline constexpr int CaptionColumnWidth = 253;
inline constexpr int YearColumnWidth = 64;
// Columns of the window before the first rebuild.
inline constexpr int InitialColumnCount = 20;
// The oldest year the first-year field can add.
inline constexpr int EarliestYear = BuildYear::EarliestFirstYear;

// Rows with a role of their own.
enum Row : int {
    YearHeadingRow = 0,
    PersonHeadingRow = 1,
    TaxedIncomeRow = 3,
    TaxFreeIncomeRow = 4,
    RepatriatedCapitalRow = 5,
    SalesLoansGiftsRow = 6,
    OtherIncomeRow = 7,
    AuditIncomeRow = 8,
    TotalIncomeRow = 9,
    ResidenceRow = 10,
    CarRow = 11,
    BoatRow = 12,
    AircraftRow = 13,
    PoolRow = 14,
    SchoolFeesRow = 15,
    DomesticStaffRow = 16,
    PresumptionIncreaseRow = 17,
    VehiclePurchaseRow = 18,
    ShipAircraftPurchaseRow = 19,
    SecuritiesPurchaseRow = 20,
    PropertyPurchaseRow = 21,
    ConstructionRow = 22,
    BusinessPurchaseRow = 23,
    DonationsRow = 24,
    LoanRepaymentRow = 25,
    MinimumLivingRow = 26,
    TotalPresumptionsRow = 27,
    AvailableBalanceRow = 28,
    CarriedAmountRow = 29,
    DeclaredCapitalConsumptionRow = 30,
    UsedCapitalConsumptionRow = 31,
    BankTransfersRow = 32,
    FinalBalanceRow = 33,
};

const QString TaxpayerHeading = QStringLiteral("Υπόχρεου");
const QString SpouseHeading = QStringLiteral("Συζύγου");
const QString MarriedSpouseHeading = QStringLiteral("Συζύγου*");

// Column 0 of rows 0..35, exactly as shown (spaced letters and trailing blanks kept).
const QStringList &rowCaptions();

// Rows 0, 9, 27, 31 and 33: grey and bold on screen and in the workbook.
bool isEmphasisedRow(int row);

// Taxpayer column (last tax year - Y) * 2 + 1; the spouse's is the one after it.
inline int taxpayerColumn(int year)
{
    return (BuildYear::LastTaxYear - year) * 2 + 1;
}
inline int spouseColumn(int year)
{
    return taxpayerColumn(year) + 1;
}
// The year whose pair holds column c (c >= 1).
inline int yearOfColumn(int column)
{
    return BuildYear::LastTaxYear - (column - 1) / 2;
}
inline bool isTaxpayerColumn(int column)
{
    return column % 2 == 1;
}
// Column count of a worksheet whose years run from firstYear to the last tax year.
inline constexpr int columnCountFor(int firstYear)
{
    return 2 * (BuildYear::LastTaxYear - firstYear + 1) + 1;
}
// The widest worksheet: every year from EarliestYear to the last tax year.
inline constexpr int MaxColumnCount = columnCountFor(EarliestYear);

// The year heading of row 0: "_20" + two digits for the years from 2000, "_" + the year before.
QString yearHeading(int year);

} // namespace WorksheetLayout
