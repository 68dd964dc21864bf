#include "worksheet/AcquisitionRules.h"

#include "worksheet/WorksheetLayout.h"

using namespace WorksheetLayout;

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
