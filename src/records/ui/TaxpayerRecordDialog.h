#pragma once

#include "records/TaxpayerRecord.h"
#include "records/TaxpayerStore.h"
#include "records/WorksheetSession.h"

#include <QDialog>

class Dialogs;
class QLabel;
class QLineEdit;
class QPushButton;
class AfmEdit;

// The taxpayer record window: AFM, names and portal credentials of one taxpayer,
// to create, change or reload a record.
class TaxpayerRecordDialog : public QDialog
{
    Q_OBJECT

public:
    static const QString NoAfmMessage;
    static const QString OverwriteQuestion;
    // Asked before a new record with a number that fails the check is saved.
    static QString invalidAfmSaveQuestion(const QString &afm);
    static const QString ReadOnlyRefusal;

    explicit TaxpayerRecordDialog(Dialogs &dialogs, QWidget *parent = nullptr, TaxpayerStore store = TaxpayerStore());

    AfmEdit *afmEdit() const { return m_afmEdit; }
    QLineEdit *surnameEdit() const { return m_surnameEdit; }
    QLineEdit *firstNameEdit() const { return m_firstNameEdit; }
    QLineEdit *fatherNameEdit() const { return m_fatherNameEdit; }
    QLineEdit *portalUserEdit() const { return m_portalUserEdit; }
    QLineEdit *portalPasswordEdit() const { return m_portalPasswordEdit; }

    TaxpayerRecord fields() const;
    void setFields(const TaxpayerRecord &record);

    // Leaving afmEdit: fills every field from the record of the typed AFM, when there is one.
    void loadRecord();
    // "Αποθήκευση": writes the fields, asking before a record is replaced or a new
    // record with a number that fails the check is made.
    void saveRecord();
    // "Καθαρισμός": empties every field.
    void clearFields();
    // The eye image: shows or hides the password.
    void openHomePage();
    // The picker: the taxpayer list, then the chosen taxpayer's record.
    void pickTaxpayer();

    // The record file the window holds, locked while the window is open.
    const WorksheetSession &session() const { return m_session; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *addField(const QString &caption, const QString &name, int maxLength);
    void showReadOnly();

    Dialogs &m_dialogs;
    TaxpayerStore m_store;
    WorksheetSession m_session;
    QString m_title;
    AfmEdit *m_afmEdit = nullptr;
    QLineEdit *m_surnameEdit = nullptr;
    QLineEdit *m_firstNameEdit = nullptr;
    QLineEdit *m_fatherNameEdit = nullptr;
    QLineEdit *m_portalUserEdit = nullptr;
    QLineEdit *m_portalPasswordEdit = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_clearButton = nullptr;
    QPushButton *m_closeButton = nullptr;
    QLabel *m_image2 = nullptr;
    QLabel *m_logo = nullptr;
};
