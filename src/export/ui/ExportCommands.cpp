#include "export/ui/ExportCommands.h"

#include "app/AppContext.h"
#include "base/Dialogs.h"
#include "worksheet/Worksheet.h"
#include "widgets/AfmEdit.h"
#include "worksheet/ui/WorksheetWindow.h"

#include <QDesktopServices>
#include <QDir>
#include <QLineEdit>
#include <QUrl>

ExportCommands::ExportCommands(WorksheetWindow *window)
    : QObject(window)
    , m_window(window)
    , m_workbookFolder(QDir::tempPath())
{
    setObjectName(QStringLiteral("exportCommands"));
    connect(window, &WorksheetWindow::exportRequested, this, [this](ExportFormat format) {
        if (format == ExportFormat::Workbook)
            exportWorkbook();
        else if (format == ExportFormat::Csv)
            exportCsv();
    });
}

bool ExportCommands::openWithDesktop(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

ExportHeader ExportCommands::headerOf(const WorksheetWindow &window)
{
    ExportHeader header;
    const TaxpayerFields fields = window.fields();
    header.name = fields.name->text();
    header.afm = fields.afm->text();
    return header;
}

ExportHeader ExportCommands::header() const
{
    return headerOf(*m_window);
}

void ExportCommands::exportWorkbook()
{
    const Status status = WorksheetExport::toWorkbook(m_window->worksheet().grid(), header(), m_workbookFolder, m_opener);
    if (!status)
        m_window->context().dialogs.showMessage(status.message());
}

void ExportCommands::exportCsv()
{
    const Status status = WorksheetExport::toCsv(m_window->worksheet().grid(), header(), m_window->yearTag(), m_opener);
    if (!status)
        m_window->context().dialogs.showMessage(status.message());
}
