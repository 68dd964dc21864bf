#pragma once

#include <QDialog>

class QLineEdit;

// A short question for a folder: the question, the folder proposed in an edit field,
// «Αναζήτηση...» to pick another, and OK / Άκυρο.
class FolderQuestionDialog : public QDialog
{
    Q_OBJECT

public:
    FolderQuestionDialog(const QString &question, const QString &proposed, QWidget *parent = nullptr);

    QString folder() const;
    QLineEdit *folderEdit() const { return m_folder; }

private:
    void browse();

    QLineEdit *m_folder = nullptr;
};
