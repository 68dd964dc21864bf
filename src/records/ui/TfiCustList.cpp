/*
 * Shows the taxpayer records of a TaxpayerStore in a RecordListWindow grid, with headings in row
 * 0, so a taxpayer can be chosen or a record deleted. OpenTaxpayerList fills the list, reports
 * unreadable records and an empty list, and returns the chosen AFM.
 */
#include "records/ui/TfiCustList.h"

#include "app/Dialogs.h"
#include "records/TaxpayerList.h"

const QString TfiCustList::NoTaxpayersMessage = QStringLiteral("Δεν υπάρχει καταχωρημένος κανένας πελάτης.");

namespace {

RecordListWindow::Setup custListSetup()
{
    RecordListWindow::Setup setup;
    setup.windowName = QStringLiteral("fiCustList");
    setup.gridName = QStringLiteral("sgCustomers");
    setup.openCaption = QStringLiteral("Επιλογή Πελάτη");
    setup.deleteCaption = QStringLiteral("Διαγραφή Πελάτη");
    setup.columnWidths = {203, 127, 109, 100};
    setup.nameColumn = TaxpayerList::SurnameColumn;
    setup.afmColumn = TaxpayerList::AfmColumn;
    setup.initialChoice = 0;
    return setup;
}

} // namespace

TfiCustList::TfiCustList(Dialogs &dialogs, QWidget *parent, TaxpayerStore store)
    : RecordListWindow(dialogs, custListSetup(), parent)
    , m_store(std::move(store))
{
    grid().setColCount(TaxpayerList::ColumnCount);
    grid().setRowCount(1);
    grid().setRowTexts(0, TaxpayerList::headings());
}

void TfiCustList::fill()
{
    m_unreadable.clear();
    TaxpayerList::fill(grid(), m_store, &m_unreadable);
    // The heading row is not counted: a grid of 1 row passes 0 entries.
    filled(grid().rowCount() - 1);
}

QString TfiCustList::chosenAfm() const
{
    return selectedAfm();
}

QString TfiCustList::selectedName() const
{
    return selectedCell(TaxpayerList::SurnameColumn);
}

QString TfiCustList::selectedAfm() const
{
    return selectedCell(TaxpayerList::AfmColumn);
}

Status TfiCustList::removeEntry(const QString &afm, bool *removed)
{
    return m_store.remove(afm, removed);
}

std::optional<QString> OpenTaxpayerList(QWidget *parent, Dialogs &dialogs, const TaxpayerStore &store)
{
    TfiCustList list(dialogs, parent, store);
    list.fill();
    // Unreadable records are reported first, even when no entry remains and the empty-list message
    // follows.
    if (!list.unreadable().isEmpty())
        dialogs.showMessage(list.unreadable().join(QLatin1Char('\n')));
    if (list.entryCount() == 0) {
        dialogs.showMessage(TfiCustList::NoTaxpayersMessage);
        return std::nullopt;
    }
    // Any close other than acceptance yields no AFM.
    if (list.exec() != QDialog::Accepted)
        return std::nullopt;
    return list.chosenAfm();
}
