#pragma once

#include "export/WorksheetExport.h"

#include <QObject>

class WorksheetWindow;

// The export commands of the worksheet window: exportWorkbookButton writes the worksheet to a
// workbook, exportCsvButton to "Tables/<AFM>_<YearTag>.csv"; each result is opened
// with the desktop's default program and every failure is shown as a message.
class ExportCommands : public QObject
{
    Q_OBJECT

public:
    // Follows the window's export requests.
    explicit ExportCommands(WorksheetWindow *window);

    // Who opens a written file; the desktop's default program unless replaced.
    void setOpener(WorksheetExport::FileOpener opener) { m_opener = std::move(opener); }
    // Where workbooks are written; the user's temporary folder unless replaced.
    void setWorkbookFolder(const QString &folder) { m_workbookFolder = folder; }

    // Opens a file with the program the desktop registers for it.
    static bool openWithDesktop(const QString &path);

    // The taxpayer fields of the window (surnameEdit, afmEdit) that head every page.
    static ExportHeader headerOf(const WorksheetWindow &window);

public slots:
    void exportWorkbook();
    void exportCsv();

private:
    ExportHeader header() const;

    WorksheetWindow *m_window;
    WorksheetExport::FileOpener m_opener = &ExportCommands::openWithDesktop;
    QString m_workbookFolder;
};
