#pragma once

#include "records/TaxpayerStore.h"
#include "records/ui/RecordListWindow.h"

// The worksheet list: one row per worksheet file of the file year (surname, first
// name, AFM), to pick a worksheet or delete one. Four empty rows follow the entries.
class WorksheetListDialog : public RecordListWindow
{
    Q_OBJECT

public:
    static const QString NoWorksheetsMessage;

    WorksheetListDialog(
        Dialogs &dialogs, const QString &yearTag, QWidget *parent = nullptr, TaxpayerStore store = TaxpayerStore());

    void fill();

protected:
    Status removeEntry(const QString &afm, bool *removed) override;

private:
    QString m_yearTag;
    TaxpayerStore m_store;
};
