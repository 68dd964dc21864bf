/*
 * Fills a text grid with a heading row and one row per ".cst" file of the store's folder, reading
 * only the list fields of each record; a file that cannot be read still gets a row.
 */
#include "records/TaxpayerList.h"

#include "records/TaxpayerStore.h"
#include "worksheet/TextGrid.h"

namespace TaxpayerList {

QStringList headings()
{
    return { QStringLiteral("Επώνυμο/ία"), QStringLiteral("Όνομα"), QStringLiteral("Πατρώνυμο"),
        QStringLiteral("Α.Φ.Μ.") };
}

void fill(TextGrid &grid, const TaxpayerStore &store, QStringList *unreadable)
{
    // The names are listed once, and the row count is set from them before any row is written, so
    // every row index used below exists.
    const QStringList names = TablesFolder::fileNames(store.folder(), QStringLiteral("*.cst"));
    grid.setFixedRows(1);
    grid.setColCount(ColumnCount);
    grid.setRowCount(1 + int(names.size()));
    grid.setRowTexts(0, headings());
    int row = 1;
    for (const QString &name : names) {
        TaxpayerRecord record;
        if (Status status = TaxpayerStore::readListFields(TablesFolder::fileIn(store.folder(), name), &record);
            !status) {
            // The four-character extension is dropped from the file name, so "123456789.cst" shows
            // as AFM "123456789" with the other columns empty.
            record.afm = name.chopped(4);
            if (unreadable)
                unreadable->append(status.message());
        }
        grid.setRowTexts(row++, { record.surname, record.firstName, record.fatherName, record.afm });
    }
    // Row 1 is the first record; -1 clears the selection when the grid holds only the heading row.
    grid.setSelectedRow(grid.rowCount() > 1 ? 1 : -1);
}

} // namespace TaxpayerList
