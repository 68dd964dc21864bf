#pragma once

#include <functional>

#include "records/TaxpayerStore.h"
#include "records/ui/RecordListWindow.h"

#include <optional>

// The taxpayer list: one row per taxpayer record (surname, first name, father's name,
// AFM), to pick a taxpayer or delete a record.
class QPushButton;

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

    // «Άντληση για πολλούς πελάτες...»: closes the list; clientRunChosen() then says so.
    QPushButton *clientRunButton() const { return m_clientRunButton; }
    bool clientRunChosen() const { return m_clientRunChosen; }

protected:
    Status removeEntry(const QString &afm, bool *removed) override;

private:
    TaxpayerStore m_store;
    QStringList m_unreadable;
    QPushButton *m_clientRunButton = nullptr;
    bool m_clientRunChosen = false;
};

// Fills and shows the taxpayer list; the AFM of the chosen taxpayer, or nothing when
// the list is empty (after saying so) or closed without a choice.
// openClientRun, when given, is called after the list closed through its
// «Άντληση για πολλούς πελάτες...» button.
std::optional<QString> openTaxpayerList(QWidget *parent, Dialogs &dialogs, const TaxpayerStore &store = TaxpayerStore(),
    const std::function<void()> &openClientRun = {});
