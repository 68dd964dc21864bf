#pragma once

#include <QDialog>

#include "worksheet/KeptE1Values.h"

class QComboBox;
class QLabel;
class QTableWidget;

// The E1 values kept for one year, read-only: code, amount and the worksheet cells
// the code goes into, under the source and time they were read. The table can be
// copied as tab-separated text for a spreadsheet. A year read more than once with other
// values offers its earlier readings too («Ανάγνωση»).
class KeptValuesDialog : public QDialog
{
    Q_OBJECT

public:
    KeptValuesDialog(const KeptE1Values &kept, int year, QWidget *parent = nullptr);

    QTableWidget *table() const { return m_table; }
    // The readings offered, the latest first; nullptr when the year has no history.
    QComboBox *readingChoice() const { return m_readingChoice; }
    // Shows reading n: 0 the latest, then the history from the newest back.
    void showReading(int index);
    // The table as tab-separated lines, headings first (what «Αντιγραφή» puts on the clipboard).
    QString tableText() const;

private:
    KeptE1Values m_kept;
    int m_year;
    QLabel *m_origin;
    QComboBox *m_readingChoice = nullptr;
    QTableWidget *m_table;
};
