/*
 * Builds the worksheet list grid for one year. fill picks the worksheet files in the store's
 * folder whose names carry the year tag and takes the AFM from each file name. readTaxpayerNames
 * then adds the surname and first name from that taxpayer's record.
 */
#include "records/WorksheetList.h"

#include "records/TaxpayerStore.h"
#include "worksheet/TextGrid.h"

#include <QDir>

namespace WorksheetList {

QStringList headings()
{
    return { QStringLiteral("Επώνυμο/ία"), QStringLiteral("Όνομα"), QStringLiteral("Α.Φ.Μ.") };
}

void readTaxpayerNames(const TaxpayerStore &store, const QString &afm, QString *surname, QString *firstName)
{
    surname->clear();
    firstName->clear();
    // An empty AFM, or one with no record, returns with both outputs already cleared.
    if (afm.isEmpty() || !store.exists(afm))
        return;
    TaxpayerRecord record;
    if (!TaxpayerStore::readListFields(store.fileName(afm), &record))
        return;
    *surname = record.surname;
    *firstName = record.firstName;
}

int fill(TextGrid &grid, const TaxpayerStore &store, const QString &yearTag)
{
    const QStringList names = TablesFolder::fileNames(store.folder(), QStringLiteral("*.grd"));
    const QString tag = QLatin1Char('_') + yearTag;
    QStringList entries;
    for (const QString &name : names)
        if (name.contains(tag))
            entries.append(name);

    grid.setFixedRows(1);
    grid.setColCount(ColumnCount);
    // Example: 2 entries give 2 + 1 + 4 = 7 rows; no entries give 3 rows, the headings and two
    // empty rows.
    grid.setRowCount(entries.isEmpty() ? 3 : int(entries.size()) + 1 + EmptyRowsBelow);
    grid.setRowTexts(0, headings());
    int row = 1;
    for (const QString &name : entries) {
        // Every entry holds "_" because it matched the tag, so the AFM is the text before the
        // first one; for example "123456789_x.grd" gives "123456789".
        const QString afm = name.left(name.indexOf(QLatin1Char('_')));
        QString surname;
        QString firstName;
        readTaxpayerNames(store, afm, &surname, &firstName);
        grid.setRowTexts(row++, { surname, firstName, afm });
    }
    // Rows after the entries are set empty, so nothing left from an earlier fill stays in the
    // grid.
    for (; row < grid.rowCount(); ++row)
        grid.setRowTexts(row, {});
    // Selects the first entry row; with no entries this is the first empty row.
    grid.setSelectedRow(1);
    return int(entries.size());
}

} // namespace WorksheetList
