#include "worksheet/AcquisitionRules.h"

#include "worksheet/WorksheetLayout.h"

using namespace WorksheetLayout;

// Acquisitions that count against the available balance: the spending on acquiring
// assets of article 17 ΚΦΕ ν. 2238/1994 and, from tax year 2014, article 33 ΚΦΕ
// ν. 4172/2013. The codes are those the E1 form of each year gives these purchases.
const std::array<AcquisitionCode, 8> &AcquisitionCodes()
{
    static const std::array<AcquisitionCode, 8> codes = { {
        { VehiclePurchaseRow, 719 },
        { ShipAircraftPurchaseRow, 721 },
        { SecuritiesPurchaseRow, 723 },
        { PropertyPurchaseRow, 735 },
        { ConstructionRow, 737 },
        { BusinessPurchaseRow, 743 },
        { DonationsRow, 725 },
        { LoanRepaymentRow, 727 },
    } };
    return codes;
}
