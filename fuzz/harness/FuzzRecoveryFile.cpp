// The recovery file of unsaved edits: any bytes are a snapshot within the worksheet's
// shape or a refusal with a reason; a snapshot written reads back the same.
#include "FuzzSupport.h"

#include "records/RecoveryFile.h"
#include "worksheet/WorksheetLayout.h"

using namespace FuzzSupport;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString reason;
    const std::optional<RecoverySnapshot> snapshot = RecoveryFile::parse(bytes(data, size), &reason);
    if (!snapshot) {
        require(!reason.isEmpty(), "a refusal says why");
        return 0;
    }
    require(
        snapshot->columns >= 1 && snapshot->columns <= WorksheetLayout::MaxColumnCount, "columns within the worksheet");
    require(snapshot->rows >= 1 && snapshot->rows <= WorksheetLayout::RowCount, "rows within the worksheet");
    require(snapshot->cells.size() == qsizetype(snapshot->columns) * snapshot->rows, "every cell present");
    for (const QString &cell : snapshot->cells)
        require(!cell.contains(QLatin1Char('\n')) && !cell.contains(QLatin1Char('\r')), "no line break in a cell");
    QString again;
    const std::optional<RecoverySnapshot> reread = RecoveryFile::parse(RecoveryFile::serialize(*snapshot), &again);
    require(reread.has_value(), "a snapshot written reads back");
    require(reread->cells == snapshot->cells && reread->worksheetFile == snapshot->worksheetFile
            && reread->kept.years() == snapshot->kept.years(),
        "a snapshot written reads back the same");
    return 0;
}
