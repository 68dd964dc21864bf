#include "records/ui/WorksheetFileCommands.h"

#include "app/AppContext.h"
#include "base/Dialogs.h"
#include "records/TablesFolder.h"
#include "records/TaxpayerStore.h"
#include "records/WorksheetFiles.h"
#include "widgets/AfmEdit.h"
#include "records/ui/PasswordHint.h"
#include "records/ui/TaxpayerListDialog.h"
#include "records/ui/WorksheetListDialog.h"
#include "worksheet/Worksheet.h"
#include "worksheet/ui/WorksheetWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

WorksheetFileCommands::WorksheetFileCommands(WorksheetWindow &window)
    : QObject(&window)
    , m_window(window)
{
    setObjectName(QStringLiteral("worksheetFileCommands"));
    const TaxpayerFields fields = window.fields();
    m_afmEdit = fields.afm;
    m_surnameEdit = fields.name;
    m_portalUserEdit = fields.portalUser;
    m_portalPasswordEdit = fields.portalPassword;

    connect(&window, &WorksheetWindow::saveRequested, this, &WorksheetFileCommands::saveWorksheet);
    connect(&window, &WorksheetWindow::openRequested, this, &WorksheetFileCommands::openWorksheet);
    connect(&window, &WorksheetWindow::pickTaxpayerRequested, this, &WorksheetFileCommands::addTaxpayer);
    // The window's handler of leaving the AFM field names the AFM to load.
    connect(&window, &WorksheetWindow::afmLeft, this, &WorksheetFileCommands::loadTaxpayerRecord);
    connect(&window, &WorksheetWindow::integerConversionFailed, this,
            [this](const QString &message) { m_window.context().dialogs.showMessage(message); });
}

QString WorksheetFileCommands::worksheetFileOf(const QString &afm) const
{
    return TablesFolder::worksheetFile(TablesFolder::Name, afm, m_window.yearTag());
}

void WorksheetFileCommands::saveWorksheet()
{
    if (WorksheetFiles::saveWorksheet(m_window.worksheet().grid(), m_afmEdit->text(), m_window.yearTag(),
                                      m_window.context().dialogs, TablesFolder::Name, &m_window.keptValues())) {
        m_window.worksheet().markSaved();
        // Where it went, in sight after the message box is gone.
        m_window.showStatus(QStringLiteral("Η δήλωση αποθηκεύτηκε στο «%1».")
                                .arg(QDir::toNativeSeparators(QFileInfo(worksheetFileOf(m_afmEdit->text())).absoluteFilePath())));
    }
}

void WorksheetFileCommands::openWorksheet()
{
    if (!m_window.confirmDiscardChanges())
        return;
    Dialogs &dialogs = m_window.context().dialogs;
    QString afm;
    {
        WorksheetListDialog list(dialogs, m_window.yearTag(), &m_window);
        list.fill();
        if (list.entryCount() == 0) {
            dialogs.showMessage(WorksheetListDialog::NoWorksheetsMessage);
            return;
        }
        if (list.exec() != QDialog::Accepted)
            return;
        afm = list.selectedAfm();
    }
    m_afmEdit->setText(afm);
    m_window.loadTaxpayerForAfm();
    // An empty row of the list names no worksheet.
    if (m_afmEdit->text().isEmpty())
        return;
    if (Status status = TablesFolder::checkAfm(m_afmEdit->text()); !status) {
        dialogs.showMessage(status.message());
        return;
    }
    openWorksheetFile(worksheetFileOf(m_afmEdit->text()));
}

void WorksheetFileCommands::addTaxpayer()
{
    if (!m_window.confirmDiscardChanges())
        return;
    const std::optional<QString> afm = openTaxpayerList(&m_window, m_window.context().dialogs);
    if (!afm)
        return;
    m_afmEdit->setText(*afm);
    loadTaxpayerRecord();
    if (TablesFolder::checkAfm(*afm) && QFileInfo::exists(worksheetFileOf(*afm)))
        openWorksheetFile(worksheetFileOf(*afm));
    else {
        m_window.worksheet().clearWorksheet();
        m_window.keptValues().clear();
    }
}

void WorksheetFileCommands::openWorksheetFile(const QString &fileName)
{
    WorksheetFiles::openWorksheetFile(m_window.worksheet(), fileName, &m_window.keptValues());
}

void WorksheetFileCommands::loadTaxpayerRecord()
{
    const QString afm = m_afmEdit->text();
    if (afm.isEmpty())
        return;
    TaxpayerRecord record;
    bool found = false;
    QString passwordHint;
    if (Status status = TaxpayerStore().load(afm, &record, &found, &passwordHint); !status) {
        m_window.context().dialogs.showMessage(status.message());
        return;
    }
    if (!found)
        return;
    m_afmEdit->setText(record.afm);
    m_surnameEdit->setText(record.surname + QLatin1Char(' ') + record.firstName);
    m_portalUserEdit->setText(record.userName);
    m_portalPasswordEdit->setText(record.password);
    showPasswordHint(m_portalPasswordEdit, passwordHint);
}
