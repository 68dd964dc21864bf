#include "records/TaxpayerList.h"

#include "records/TaxpayerStore.h"
#include "worksheet/TextGrid.h"

#include <QDir>

namespace TaxpayerList {

QStringList headings()
{
    return {QStringLiteral("Επώνυμο/ία"), QStringLiteral("Όνομα"), QStringLiteral("Πατρώνυμο"), QStringLiteral("Α.Φ.Μ.")};
}

void fill(TextGrid &grid, const TaxpayerStore &store, QStringList *unreadable)
{
    // The folder lists its names in name order, as the file system of the program's
    // first home did; the list is otherwise unsorted until the user picks an order.
    const QDir folder(store.folder());
    const QStringList names = folder.entryList({QStringLiteral("*.cst")},
                                               QDir::Files | QDir::Hidden | QDir::System,
                                               QDir::Name | QDir::IgnoreCase);
    grid.setFixedRows(1);
    grid.setColCount(ColumnCount);
    grid.setRowCount(1 + int(names.size()));
    grid.setRowTexts(0, headings());
    int row = 1;
    for (const QString &name : names) {
        TaxpayerRecord record;
        if (Status status = TaxpayerStore::readListFields(folder.filePath(name), &record); !status) {
            record.afm = name.chopped(4);
            if (unreadable)
                unreadable->append(status.message());
        }
        grid.setRowTexts(row++, {record.surname, record.firstName, record.fatherName, record.afm});
    }
    grid.setSelectedRow(grid.rowCount() > 1 ? 1 : -1);
}

} // namespace TaxpayerList
