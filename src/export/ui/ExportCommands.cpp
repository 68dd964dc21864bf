#include "export/ui/ExportCommands.h"

#include "base/AppContext.h"
#include "base/Dialogs.h"
#include "base/UserSettings.h"
#include "export/ExportFileName.h"
#include "widgets/AfmEdit.h"
#include "widgets/DesktopOpener.h"
#include "worksheet/Worksheet.h"
#include "worksheet/ui/WorksheetWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>
#include <QUrl>

#include <memory>

const QString ExportCommands::WorkbookFolderKey = QStringLiteral("export/workbookFolder");
const QString ExportCommands::WorkbookDialogTitle = QStringLiteral("Εξαγωγή σε Excel");

ExportCommands::ExportCommands(WorksheetWindow *window)
    : QObject(window)
    , m_window(window)
{
    setObjectName(QStringLiteral("exportCommands"));
    // The run's dialogs outlive the window: a late "no program" still reaches the user.
    Dialogs &dialogs = window->context().dialogs;
    m_opener = [&dialogs](const QString &path) {
        DesktopOpener::open(QUrl::fromLocalFile(path),
            [&dialogs, path] { dialogs.showMessage(WorksheetExport::notOpenedMessage(path)); });
        return true;
    };
    connect(window, &WorksheetWindow::exportRequested, this, [this](ExportFormat format) {
        if (format == ExportFormat::Workbook)
            exportWorkbook();
        else if (format == ExportFormat::Csv)
            exportCsv();
    });
}

QString ExportCommands::workbookFolder()
{
    const QString remembered = UserSettings::open()->value(WorkbookFolderKey).toString();
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir())
        return remembered;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

QString ExportCommands::csvWrittenMessage(const QString &path)
{
    return QStringLiteral("Το αρχείο CSV γράφτηκε στο «%1».").arg(QDir::toNativeSeparators(path));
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
    Dialogs &dialogs = m_window->context().dialogs;
    const ExportHeader taxpayer = header();
    if (const Status plain = ExportFileName::checkAfm(taxpayer.afm); !plain) {
        dialogs.showMessage(plain.message());
        return;
    }
    const QString offered = QDir(workbookFolder()).filePath(WorksheetExport::workbookFileName(taxpayer.afm));
    QString path
        = dialogs.askSaveFileName(WorkbookDialogTitle, offered, QStringLiteral("Βιβλίο εργασίας Excel (*.xlsx)"));
    if (path.isEmpty())
        return;
    // A name typed without its ending still becomes a workbook a spreadsheet opens.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".xlsx");
        if (QFileInfo::exists(path)
            && !dialogs.confirm(
                QStringLiteral("Το αρχείο «%1» υπάρχει ήδη. Να αντικατασταθεί;").arg(QDir::toNativeSeparators(path))))
            return;
    }
    QString written;
    const Status status = WorksheetExport::toWorkbook(m_window->worksheet().grid(), taxpayer, path, m_opener, &written);
    if (!written.isEmpty())
        UserSettings::open()->setValue(WorkbookFolderKey, QFileInfo(written).absolutePath());
    if (!status)
        dialogs.showMessage(status.message());
}

void ExportCommands::exportCsv()
{
    Dialogs &dialogs = m_window->context().dialogs;
    QString written;
    const Status status
        = WorksheetExport::toCsv(m_window->worksheet().grid(), header(), m_window->yearTag(), m_opener, &written);
    if (!status)
        dialogs.showMessage(status.message()); // when written, the message names the file
    else
        dialogs.showMessage(csvWrittenMessage(written));
}
