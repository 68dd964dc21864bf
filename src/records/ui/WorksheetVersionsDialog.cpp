#include "records/ui/WorksheetVersionsDialog.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

const QString WorksheetVersionsDialog::Title = QStringLiteral("Προηγούμενες εκδόσεις...");
const QString WorksheetVersionsDialog::NoVersionsMessage
    = QStringLiteral("Δεν υπάρχουν προηγούμενες εκδόσεις αυτού του φύλλου. Μια έκδοση κρατιέται κάθε φορά που μια "
                     "αποθήκευση αντικαθιστά το αρχείο.");

WorksheetVersionsDialog::WorksheetVersionsDialog(const QString &worksheetFile, QWidget *parent)
    : QDialog(parent)
    , m_versions(WorksheetBackups::list(worksheetFile))
{
    setWindowTitle(QStringLiteral("Προηγούμενες εκδόσεις"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        QStringLiteral("Εκδόσεις του «%1» πριν από κάθε αποθήκευση:").arg(QFileInfo(worksheetFile).fileName()), this));
    m_list = new QListWidget(this);
    for (const WorksheetBackups::Version &version : m_versions)
        m_list->addItem(version.time.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    m_list->setCurrentRow(0);
    layout->addWidget(m_list);
    auto *buttons = new QDialogButtonBox(this);
    m_restore = buttons->addButton(QStringLiteral("Επαναφορά"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Άκυρο"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    resize(360, 320);
}

std::optional<WorksheetBackups::Version> WorksheetVersionsDialog::chosenVersion() const
{
    if (result() != QDialog::Accepted)
        return std::nullopt;
    const int row = m_list->currentRow();
    if (row < 0 || row >= m_versions.size())
        return std::nullopt;
    return m_versions.at(row);
}
