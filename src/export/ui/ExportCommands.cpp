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
const QString ExportCommands::CsvDialogTitle = QStringLiteral("Εξαγωγή σε αρχείο CSV");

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

QString ExportCommands::workbookWrittenMessage(const QString &path)
{
    return QStringLiteral("Το βιβλίο εργασίας γράφτηκε στο «%1».").arg(QDir::toNativeSeparators(path));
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

QString ExportCommands::askFile(
    const QString &title, const QString &offered, const QString &filter, const QString &ending) const
{
    Dialogs &dialogs = m_window->context().dialogs;
    QString path = dialogs.askSaveFileName(title, offered, filter);
    if (path.isEmpty())
        return QString();
    // A name typed without its ending still becomes a file its program opens.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += ending;
        if (QFileInfo::exists(path)
            && !dialogs.confirm(
                QStringLiteral("Το αρχείο «%1» υπάρχει ήδη. Να αντικατασταθεί;").arg(QDir::toNativeSeparators(path))))
            return QString();
    }
    return path;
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
    const QString path = askFile(
        WorkbookDialogTitle, offered, QStringLiteral("Βιβλίο εργασίας Excel (*.xlsx)"), QStringLiteral(".xlsx"));
    if (path.isEmpty())
        return;
    QString written;
    const Status status = WorksheetExport::toWorkbook(m_window->worksheet().grid(), taxpayer, path, m_opener, &written);
    if (!written.isEmpty()) {
        UserSettings::open()->setValue(WorkbookFolderKey, QFileInfo(written).absolutePath());
        m_window->showStatus(workbookWrittenMessage(written));
    }
    if (!status)
        dialogs.showMessage(status.message());
}

void ExportCommands::exportCsv()
{
    Dialogs &dialogs = m_window->context().dialogs;
    const ExportHeader taxpayer = header();
    if (const Status plain = ExportFileName::checkAfm(taxpayer.afm); !plain) {
        dialogs.showMessage(plain.message());
        return;
    }
    // Offered where the CSV always went: "Tables" of the working folder.
    const QString offered
        = QFileInfo(ExportFileName::csvFileName(taxpayer.afm, m_window->yearTag())).absoluteFilePath();
    const QString path = askFile(CsvDialogTitle, offered, QStringLiteral("Αρχείο CSV (*.csv)"), QStringLiteral(".csv"));
    if (path.isEmpty())
        return;
    QString written;
    const Status status = WorksheetExport::toCsvFile(m_window->worksheet().grid(), taxpayer, path, m_opener, &written);
    if (!written.isEmpty())
        m_window->showStatus(csvWrittenMessage(written));
    if (!status)
        dialogs.showMessage(status.message()); // when written, the message names the file
}
