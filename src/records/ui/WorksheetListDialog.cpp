#include "records/ui/WorksheetListDialog.h"

#include "records/TablesFolder.h"
#include "records/WorksheetList.h"

#include <QFile>
#include <QFileInfo>

const QString WorksheetListDialog::NoWorksheetsMessage = QStringLiteral("Δεν υπάρχει καταχωρημένη καμία δήλωση.");

namespace {

RecordListWindow::Setup kerovanListSetup()
{
    RecordListWindow::Setup setup;
    setup.windowName = QStringLiteral("worksheetListDialog");
    setup.gridName = QStringLiteral("worksheetTable");
    setup.openCaption = QStringLiteral("Επιλογή Δήλωσης");
    setup.deleteCaption = QStringLiteral("Διαγραφή Δήλωσης");
    setup.columnWidths = { 252, 221, 99 };
    setup.nameColumn = WorksheetList::SurnameColumn;
    setup.afmColumn = WorksheetList::AfmColumn;
    setup.initialChoice = 1;
    return setup;
}

} // namespace

WorksheetListDialog::WorksheetListDialog(Dialogs &dialogs, const QString &yearTag, QWidget *parent, TaxpayerStore store)
    : RecordListWindow(dialogs, kerovanListSetup(), parent)
    , m_yearTag(yearTag)
    , m_store(std::move(store))
{
    grid().setColCount(WorksheetList::ColumnCount);
    grid().setRowCount(3);
    grid().setRowTexts(0, WorksheetList::headings());
}

void WorksheetListDialog::fill()
{
    fillGrid([this](TextGrid &grid) { return WorksheetList::fill(grid, m_store, m_yearTag); });
}

Status WorksheetListDialog::removeEntry(const QString &afm, bool *removed)
{
    *removed = false;
    if (Status status = TablesFolder::checkAfm(afm); !status)
        return status;
    const QString path = TablesFolder::worksheetFile(m_store.folder(), afm, m_yearTag);
    if (!QFileInfo(path).isFile())
        return Status::success();
    QFile file(path);
    if (!file.remove())
        return Status::failure(
            QStringLiteral("Δεν ήταν δυνατή η διαγραφή του αρχείου «%1»: %2").arg(path, file.errorString()));
    *removed = true;
    return Status::success();
}
