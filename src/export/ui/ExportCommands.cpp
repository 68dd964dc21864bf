#include "export/ui/ExportCommands.h"

#include "app/AppContext.h"
#include "app/Dialogs.h"
#include "worksheet/Worksheet.h"
#include "worksheet/ui/TfiGetTaxisInfo.h"

#include <QDesktopServices>
#include <QDir>
#include <QLineEdit>
#include <QToolButton>
#include <QUrl>

ExportCommands::ExportCommands(TfiGetTaxisInfo *window)
    : QObject(window)
    , m_window(window)
    , m_workbookFolder(QDir::tempPath())
{
    setObjectName(QStringLiteral("exportCommands"));
    if (auto *button = window->findChild<QToolButton *>(QStringLiteral("imExport")))
        connect(button, &QToolButton::clicked, this, &ExportCommands::imExportClick);
    if (auto *button = window->findChild<QToolButton *>(QStringLiteral("imExportToCsv")))
        connect(button, &QToolButton::clicked, this, &ExportCommands::imExportToCsvClick);
}

bool ExportCommands::openWithDesktop(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

ExportHeader ExportCommands::headerOf(const TfiGetTaxisInfo &window)
{
    ExportHeader header;
    if (auto *name = window.findChild<QLineEdit *>(QStringLiteral("edBigName")))
        header.name = name->text();
    if (auto *afm = window.findChild<QLineEdit *>(QStringLiteral("edAFM")))
        header.afm = afm->text();
    return header;
}

ExportHeader ExportCommands::header() const
{
    return headerOf(*m_window);
}

void ExportCommands::imExportClick()
{
    const Status status = WorksheetExport::toWorkbook(m_window->worksheet().grid(), header(), m_workbookFolder, m_opener);
    if (!status)
        m_window->context().dialogs.showMessage(status.message());
}

void ExportCommands::imExportToCsvClick()
{
    const Status status = WorksheetExport::toCsv(m_window->worksheet().grid(), header(), m_window->yearTag(), m_opener);
    if (!status)
        m_window->context().dialogs.showMessage(status.message());
}
