#pragma once

#include "records/TaxpayerStore.h"
#include "records/ui/RecordListWindow.h"

#include <optional>

// The taxpayer list: one row per taxpayer record (surname, first name, father's name,
// AFM), to pick a taxpayer or delete a record.
class TaxpayerListDialog : public RecordListWindow
{
    Q_OBJECT

public:
    static const QString NoTaxpayersMessage;

    explicit TaxpayerListDialog(Dialogs &dialogs, QWidget *parent = nullptr, TaxpayerStore store = TaxpayerStore());

    // Fills the list from the records on disk; messages of records that could not be
    // read are kept in unreadable().
    void fill();
    const QStringList &unreadable() const { return m_unreadable; }

protected:
    Status removeEntry(const QString &afm, bool *removed) override;

private:
    TaxpayerStore m_store;
    QStringList m_unreadable;
};

// Fills and shows the taxpayer list; the AFM of the chosen taxpayer, or nothing when
// the list is empty (after saying so) or closed without a choice.
std::optional<QString> openTaxpayerList(QWidget *parent, Dialogs &dialogs, const TaxpayerStore &store = TaxpayerStore());
