// The start-up conversion of last year's worksheets: any file is converted or
// refused; a converted file is a worksheet within its limits with the new year's
// three headings.
#include "FuzzSupport.h"

#include "base/BuildYear.h"
#include "records/GridFile.h"
#include "records/WorksheetConversion.h"
#include "worksheet/TextGrid.h"
#include "worksheet/WorksheetLayout.h"

using namespace FuzzSupport;
using namespace WorksheetLayout;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString source = writeScratchFile(QStringLiteral("090000045_2025.grd"), bytes(data, size));
    const QString target = scratchFolder() + QStringLiteral("/090000045_2026.grd");
    QFile::remove(target);

    bool converted = false;
    const Status status = WorksheetConversion::convertWorksheetFile(source, target, &converted);
    if (!status) {
        require(!status.message().isEmpty(), "a refusal says why");
        require(!converted && !QFile::exists(target), "a refused file writes nothing");
        return 0;
    }
    require(converted, "a conversion that succeeds writes the new file");

    QFile file(target);
    require(file.open(QIODevice::ReadOnly), "the new file can be read");
    TextGrid grid;
    require(GridFile::deserialize(file.readAll(), grid, target, GridFile::worksheetLimits()).ok(),
        "the new file is a worksheet within its limits");
    require(grid.cell(1, YearHeadingRow) == yearHeading(BuildYear::LastTaxYear), "the new year's heading");
    require(grid.cell(1, PersonHeadingRow) == TaxpayerHeading, "the taxpayer's heading");
    require(grid.cell(2, PersonHeadingRow) == SpouseHeading, "the spouse's heading");
    return 0;
}
