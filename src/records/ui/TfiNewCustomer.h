#pragma once

#include "records/TaxpayerRecord.h"
#include "records/TaxpayerStore.h"

#include <QDialog>

class Dialogs;
class QLabel;
class QLineEdit;
class QPushButton;
class TEditAFM;

// The taxpayer record window: AFM, names and portal credentials of one taxpayer,
// to create, change or reload a record.
class TfiNewCustomer : public QDialog
{
    Q_OBJECT

public:
    static const QString NoAfmMessage;
    static const QString OverwriteQuestion;

    explicit TfiNewCustomer(Dialogs &dialogs, QWidget *parent = nullptr, TaxpayerStore store = TaxpayerStore());

    TEditAFM *edAFM() const { return m_edAFM; }
    QLineEdit *edBigName() const { return m_edBigName; }
    QLineEdit *edName() const { return m_edName; }
    QLineEdit *edFName() const { return m_edFName; }
    QLineEdit *edUserNameTaxis() const { return m_edUserNameTaxis; }
    QLineEdit *edPasswordTaxis() const { return m_edPasswordTaxis; }

    TaxpayerRecord fields() const;
    void setFields(const TaxpayerRecord &record);

    // Leaving edAFM: fills every field from the record of the typed AFM, when there is one.
    void loadRecord();
    // "Αποθήκευση": writes the fields, asking before a record is replaced.
    void btSaveClick();
    // "Καθαρισμα": empties every field.
    void btClearEditsClick();
    // The eye image: shows or hides the password.
    void imgViewPithiaClick();
    // The picker: the taxpayer list, then the chosen taxpayer's record.
    void pickTaxpayer();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *addField(const QString &caption, const QString &name, int maxLength);

    Dialogs &m_dialogs;
    TaxpayerStore m_store;
    TEditAFM *m_edAFM = nullptr;
    QLineEdit *m_edBigName = nullptr;
    QLineEdit *m_edName = nullptr;
    QLineEdit *m_edFName = nullptr;
    QLineEdit *m_edUserNameTaxis = nullptr;
    QLineEdit *m_edPasswordTaxis = nullptr;
    QPushButton *m_btSave = nullptr;
    QPushButton *m_btClearEdits = nullptr;
    QPushButton *m_btClose = nullptr;
    QLabel *m_image2 = nullptr;
    QLabel *m_imgViewPithia = nullptr;
};
