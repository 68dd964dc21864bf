#include "records/ui/WorksheetFileCommands.h"

#include "app/AppContext.h"
#include "app/Dialogs.h"
#include "records/TablesFolder.h"
#include "records/TaxpayerStore.h"
#include "records/WorksheetFiles.h"
#include "records/ui/TEditAFM.h"
#include "records/ui/TEditInt.h"
#include "records/ui/TfiCustList.h"
#include "records/ui/TfiKerovanList.h"
#include "worksheet/Worksheet.h"
#include "worksheet/ui/TfiGetTaxisInfo.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QLineEdit>

WorksheetFileCommands::WorksheetFileCommands(TfiGetTaxisInfo &window)
    : QObject(&window)
    , m_window(window)
{
    setObjectName(QStringLiteral("worksheetFileCommands"));
    m_edAFM = window.findChild<TEditAFM *>(QStringLiteral("edAFM"));
    m_edBigName = window.findChild<QLineEdit *>(QStringLiteral("edBigName"));
    m_edUserName = window.findChild<QLineEdit *>(QStringLiteral("edUserName"));
    m_edPassword = window.findChild<QLineEdit *>(QStringLiteral("edPassword"));
    Q_ASSERT(m_edAFM && m_edBigName && m_edUserName && m_edPassword);

    if (auto *imSave = window.findChild<QAbstractButton *>(QStringLiteral("imSave")))
        connect(imSave, &QAbstractButton::clicked, this, &WorksheetFileCommands::imSaveClick);
    if (auto *imOpen = window.findChild<QAbstractButton *>(QStringLiteral("imOpen")))
        connect(imOpen, &QAbstractButton::clicked, this, &WorksheetFileCommands::imOpenClick);
    if (auto *sbGetCustom = window.findChild<QAbstractButton *>(QStringLiteral("sbGetCustom")))
        connect(sbGetCustom, &QAbstractButton::clicked, this, &WorksheetFileCommands::addCustClick);
    connect(m_edAFM, &TEditAFM::exited, this, &WorksheetFileCommands::edAFMExit);
    for (TEditInt *box : window.findChildren<TEditInt *>())
        connect(box, &TEditInt::conversionFailed, this,
                [this](const QString &message) { m_window.context().dialogs.showMessage(message); });
}

QString WorksheetFileCommands::worksheetFileOf(const QString &afm) const
{
    return TablesFolder::worksheetFile(TablesFolder::Name, afm, m_window.yearTag());
}

void WorksheetFileCommands::imSaveClick()
{
    WorksheetFiles::SaveWorksheet(m_window.worksheet().grid(), m_edAFM->text(), m_window.yearTag(),
                                  m_window.context().dialogs);
}

void WorksheetFileCommands::imOpenClick()
{
    Dialogs &dialogs = m_window.context().dialogs;
    QString afm;
    {
        TfiKerovanList list(dialogs, m_window.yearTag(), &m_window);
        list.fill();
        if (list.entryCount() == 0) {
            dialogs.showMessage(TfiKerovanList::NoWorksheetsMessage);
            return;
        }
        if (list.exec() != QDialog::Accepted)
            return;
        afm = list.chosenAfm();
    }
    m_edAFM->setText(afm);
    edAFMExit();
    // An empty row of the list names no worksheet.
    if (m_edAFM->text().isEmpty())
        return;
    if (Status status = TablesFolder::checkAfm(m_edAFM->text()); !status) {
        dialogs.showMessage(status.message());
        return;
    }
    openWorksheetFile(worksheetFileOf(m_edAFM->text()));
}

void WorksheetFileCommands::addCustClick()
{
    const std::optional<QString> afm = OpenTaxpayerList(&m_window, m_window.context().dialogs);
    if (!afm)
        return;
    m_edAFM->setText(*afm);
    loadTaxpayerRecord();
    if (TablesFolder::checkAfm(*afm) && QFileInfo::exists(worksheetFileOf(*afm)))
        openWorksheetFile(worksheetFileOf(*afm));
    else
        m_window.worksheet().clearWorksheet();
}

void WorksheetFileCommands::openWorksheetFile(const QString &fileName)
{
    WorksheetFiles::OpenWorksheetFile(m_window.worksheet(), fileName);
}

void WorksheetFileCommands::loadTaxpayerRecord()
{
    const QString afm = m_edAFM->text();
    if (afm.isEmpty())
        return;
    TaxpayerRecord record;
    bool found = false;
    if (Status status = TaxpayerStore().load(afm, &record, &found); !status) {
        m_window.context().dialogs.showMessage(status.message());
        return;
    }
    if (!found)
        return;
    m_edAFM->setText(record.afm);
    m_edBigName->setText(record.surname + QLatin1Char(' ') + record.firstName);
    m_edUserName->setText(record.userName);
    m_edPassword->setText(record.password);
}

void WorksheetFileCommands::edAFMExit()
{
    if (!m_edAFM->text().isEmpty())
        loadTaxpayerRecord();
}
