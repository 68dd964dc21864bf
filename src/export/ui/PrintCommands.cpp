#include "export/ui/PrintCommands.h"

#include "app/AppContext.h"
#include "base/UserSettings.h"
#include "base/Dialogs.h"
#include "export/ExportFileName.h"
#include "export/ui/ExportCommands.h"
#include "export/ui/PreviewTranslator.h"
#include "export/print/WorksheetPagePainter.h"
#include "export/print/WorksheetPdf.h"
#include "worksheet/Worksheet.h"
#include "worksheet/ui/WorksheetWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QShortcut>
#include <QStandardPaths>
#include <QToolButton>

PrintCommands::PrintCommands(WorksheetWindow *window)
    : QObject(window)
    , m_window(window)
{
    setObjectName(QStringLiteral("printCommands"));
    connect(window, &WorksheetWindow::printRequested, this, &PrintCommands::print);
    connect(window, &WorksheetWindow::exportRequested, this, [this](ExportFormat format) {
        if (format == ExportFormat::Pdf)
            saveAsPdf();
    });
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), window);
    shortcut->setObjectName(QStringLiteral("printShortcut"));
    connect(shortcut, &QShortcut::activated, this, &PrintCommands::print);
}

QString PrintCommands::pdfFileName(const QString &afm, const QString &yearTag)
{
    const QString name = ExportFileName::checkAfm(afm) ? afm : QString();
    return name + QLatin1Char('_') + yearTag + QStringLiteral(".pdf");
}

ExportHeader PrintCommands::header() const
{
    return ExportCommands::headerOf(*m_window);
}

SheetPlan::Plan PrintCommands::plan() const
{
    return SheetPlan::plan(m_window->worksheet().grid(), header());
}

QString PrintCommands::pdfFolder() const
{
    const QString remembered = UserSettings::open()->value(QLatin1String(PdfFolderKey)).toString();
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir())
        return remembered;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void PrintCommands::print()
{
    const SheetPlan::Plan pages = plan();
    // Installed before the dialog is built, which names its buttons as it starts.
    PreviewTranslator translator;
    QCoreApplication::installTranslator(&translator);

    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(WorksheetPagePainter::pageLayout());
    printer.setDocName(QFileInfo(pdfFileName(header().afm, m_window->yearTag())).completeBaseName());
    QPrintPreviewDialog preview(&printer, m_window);
    preview.setObjectName(QStringLiteral("printPreview"));
    bool failed = false;
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&pages, &failed](QPrinter *target) {
        if (!WorksheetPagePainter::paint(pages, *target))
            failed = true;
    });
    preview.exec();
    QCoreApplication::removeTranslator(&translator);
    if (failed)
        m_window->context().dialogs.showMessage(
            QStringLiteral("Η εκτύπωση δεν ήταν δυνατή: ο εκτυπωτής δεν δέχτηκε τις σελίδες."));
}

void PrintCommands::saveAsPdf()
{
    const ExportHeader taxpayer = header();
    const QString offered = QDir(pdfFolder()).filePath(pdfFileName(taxpayer.afm, m_window->yearTag()));
    QString fileName = m_window->context().dialogs.askSaveFileName(QStringLiteral("Αποθήκευση ως PDF"), offered,
                                                                   QStringLiteral("PDF (*.pdf)"));
    if (fileName.isEmpty())
        return;
    if (QFileInfo(fileName).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0)
        fileName += QStringLiteral(".pdf");
    if (const Status saved = WorksheetPdf::save(m_window->worksheet().grid(), taxpayer, fileName); !saved) {
        m_window->context().dialogs.showMessage(saved.message());
        return;
    }
    UserSettings::open()->setValue(QLatin1String(PdfFolderKey), QFileInfo(fileName).absolutePath());
}
