/*
 * Asks for a folder in a small dialog: the edit field starts with the proposed folder, the browse
 * button replaces it with a directory picked in a file dialog, and folder returns the field's
 * text. The dialog does not check the folder; the caller reads folder once exec has accepted.
 */
#include "app/ui/FolderQuestionDialog.h"

#include "base/BuildYear.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FolderQuestionDialog::FolderQuestionDialog(const QString &question, const QString &proposed, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(BuildYear::ProgramTitle);
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(question, this);
    text->setWordWrap(true);
    layout->addWidget(text);

    auto *row = new QHBoxLayout;
    m_folder = new QLineEdit(proposed, this);
    m_folder->setMinimumWidth(360);
    row->addWidget(m_folder);
    auto *browseButton = new QPushButton(QStringLiteral("Αναζήτηση..."), this);
    // Enter in the field accepts the folder, it does not browse.
    browseButton->setAutoDefault(false);
    connect(browseButton, &QPushButton::clicked, this, &FolderQuestionDialog::browse);
    row->addWidget(browseButton);
    layout->addLayout(row);

    auto *buttons = new QDialogButtonBox(this);
    // OK is the default button, so Enter in the field accepts the dialog.
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Άκυρο"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QString FolderQuestionDialog::folder() const
{
    // Spaces typed around a path are dropped, so " /home/u " gives "/home/u".
    return m_folder->text().trimmed();
}

void FolderQuestionDialog::browse()
{
    // The picker opens at the folder now in the field; cancelling it returns an empty string,
    // which leaves the field unchanged.
    const QString picked = QFileDialog::getExistingDirectory(this, QStringLiteral("Φάκελος εργασίας"), folder());
    if (!picked.isEmpty())
        m_folder->setText(picked);
}
