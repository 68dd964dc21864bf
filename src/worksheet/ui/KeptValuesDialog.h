#pragma once

#include <QDialog>

class KeptE1Values;
class QTableWidget;

// The E1 values kept for one year, read-only: code, amount and the worksheet cells
// the code goes into, under the source and time they were read. The table can be
// copied as tab-separated text for a spreadsheet.
class KeptValuesDialog : public QDialog
{
    Q_OBJECT

public:
    KeptValuesDialog(const KeptE1Values &kept, int year, QWidget *parent = nullptr);

    QTableWidget *table() const { return m_table; }
    // The table as tab-separated lines, headings first (what «Αντιγραφή» puts on the clipboard).
    QString tableText() const;

private:
    QTableWidget *m_table;
};
