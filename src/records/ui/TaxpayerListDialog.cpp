/*
 * Taxpayer list built on RecordListWindow. It fills the grid from a TaxpayerStore through
 * TaxpayerList::fill, deletes entries through the store, and adds a button that closes the list to
 * start the many-client fetch. openTaxpayerList drives it: it fills the list, reports unreadable
 * records, and says so when there are no taxpayers. It then returns the chosen AFM.
 */
#include "records/ui/TaxpayerListDialog.h"

#include "base/Dialogs.h"
#include "records/TaxpayerList.h"

#include <QLayout>
#include <QPushButton>

const QString TaxpayerListDialog::NoTaxpayersMessage = QStringLiteral("Δεν υπάρχει καταχωρημένος κανένας πελάτης.");

namespace {

RecordListWindow::Setup custListSetup()
{
    RecordListWindow::Setup setup;
    setup.windowName = QStringLiteral("taxpayerListDialog");
    setup.gridName = QStringLiteral("taxpayerTable");
    setup.openCaption = QStringLiteral("Επιλογή Πελάτη");
    setup.deleteCaption = QStringLiteral("Διαγραφή Πελάτη");
    // Widths apply by column index; any further columns keep the view's default width.
    setup.columnWidths = { 203, 127, 109, 100 };
    setup.nameColumn = TaxpayerList::SurnameColumn;
    setup.afmColumn = TaxpayerList::AfmColumn;
    setup.initialChoice = 0;
    return setup;
}

} // namespace

TaxpayerListDialog::TaxpayerListDialog(Dialogs &dialogs, QWidget *parent, TaxpayerStore store)
    : RecordListWindow(dialogs, custListSetup(), parent)
    , m_store(std::move(store))
{
    grid().setColCount(TaxpayerList::ColumnCount);
    // Until fill runs, the grid holds only the heading row.
    grid().setRowCount(1);
    grid().setRowTexts(0, TaxpayerList::headings());
    m_clientRunButton = new QPushButton(QStringLiteral("Άντληση για πολλούς πελάτες..."), this);
    layout()->addWidget(m_clientRunButton);
    connect(m_clientRunButton, &QPushButton::clicked, this, [this] {
        // The flag is set before rejecting, so the caller can tell this button apart from Escape
        // or closing the window.
        m_clientRunChosen = true;
        reject();
    });
}

void TaxpayerListDialog::fill()
{
    // Cleared so that records found unreadable by an earlier fill are not reported again.
    m_unreadable.clear();
    fillGrid([this](TextGrid &grid) {
        TaxpayerList::fill(grid, m_store, &m_unreadable);
        // Every row below the heading counts as an entry; for example, 5 rows give 4 entries.
        return grid.rowCount() - 1;
    });
}

Status TaxpayerListDialog::removeEntry(const QString &afm, bool *removed)
{
    return m_store.remove(afm, removed);
}

std::optional<QString> openTaxpayerList(
    QWidget *parent, Dialogs &dialogs, const TaxpayerStore &store, const std::function<void()> &openClientRun)
{
    TaxpayerListDialog list(dialogs, parent, store);
    list.fill();
    // Unreadable records are reported before the empty check, so they are shown even when the list
    // then says there are no taxpayers.
    if (!list.unreadable().isEmpty())
        dialogs.showMessage(list.unreadable().join(QLatin1Char('\n')));
    if (list.entryCount() == 0) {
        dialogs.showMessage(TaxpayerListDialog::NoTaxpayersMessage);
        return std::nullopt;
    }
    // Escape, closing, a delete, or the many-client button all land here; only the button runs
    // openClientRun, and only when one was given.
    if (list.exec() != QDialog::Accepted) {
        if (list.clientRunChosen() && openClientRun)
            openClientRun();
        return std::nullopt;
    }
    // The AFM cell of the row that was selected when the list was accepted.
    return list.selectedAfm();
}
