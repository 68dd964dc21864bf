// The grid file loader: any bytes are read or refused, never more than the file holds
// and the limits allow; what is read saves into a file that reads back the same shape.
#include "FuzzSupport.h"

#include "records/GridFile.h"
#include "worksheet/TextGrid.h"

#include <algorithm>

using namespace FuzzSupport;

namespace {

void loadInto(const QByteArray &input, GridFile::ShapeLimits limits, bool checkLimits)
{
    TextGrid grid(3, 2);
    grid.setCell(2, 1, QStringLiteral("before"));
    const Status status = GridFile::deserialize(input, grid, QStringLiteral("fuzz.grd"), limits);
    if (!status) {
        require(!status.message().isEmpty(), "a refusal says why");
        require(grid.colCount() == 3 && grid.rowCount() == 2 && grid.cell(2, 1) == QStringLiteral("before"),
            "a refused file changes nothing");
        return;
    }
    if (checkLimits)
        require(grid.colCount() <= limits.maxColumns && grid.rowCount() <= limits.maxRows, "the limits hold");
    const qint64 allowed = input.size() + GridFile::ShortFileAllowance;
    require(grid.colCount() <= allowed && grid.rowCount() <= std::max<qint64>(2, allowed),
        "no more columns and rows than the file holds, plus the allowance");

    TextGrid again;
    const QByteArray saved = GridFile::serialize(grid);
    require(GridFile::deserialize(saved, again).ok(), "a saved grid reads back");
    require(again.colCount() == grid.colCount() && again.rowCount() == grid.rowCount(), "a saved grid keeps its shape");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = bytes(data, size);
    loadInto(input, GridFile::ShapeLimits(), false);
    loadInto(input, GridFile::worksheetLimits(), true);
    return 0;
}
