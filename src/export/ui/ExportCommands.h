#pragma once

#include "export/WorksheetExport.h"

#include <QObject>

class WorksheetWindow;

// The export commands of the worksheet window. exportWorkbookButton asks where to save
// the workbook (AFM_2026.xlsx in the folder used last, at first the user's documents
// folder) and writes it there; exportCsvButton asks likewise, offering
// "Tables/<AFM>_<YearTag>.csv". A cancelled question writes nothing. Each file written
// is named in the window's status line and opened with the desktop's default program;
// when none opens it the user is told where the file is, and every failure is shown
// as a message.
class ExportCommands : public QObject
{
    Q_OBJECT

public:
    // The settings key of the folder the last workbook went to.
    static const QString WorkbookFolderKey;
    static const QString WorkbookDialogTitle;
    static const QString CsvDialogTitle;

    // Follows the window's export requests.
    explicit ExportCommands(WorksheetWindow *window);

    // Who opens a written file; the desktop's default program unless replaced (its
    // failure, known only later, comes as a message of its own).
    void setOpener(WorksheetExport::FileOpener opener) { m_opener = std::move(opener); }

    // The folder a new workbook is offered in: the one used last while it exists,
    // otherwise the user's documents folder.
    static QString workbookFolder();

    // "Το αρχείο CSV γράφτηκε στο ..." with the file's path.
    static QString csvWrittenMessage(const QString &path);
    // "Το βιβλίο εργασίας γράφτηκε στο ..." with the file's path.
    static QString workbookWrittenMessage(const QString &path);

    // The taxpayer fields of the window (surnameEdit, afmEdit) that head every page.
    static ExportHeader headerOf(const WorksheetWindow &window);

public slots:
    void exportWorkbook();
    void exportCsv();

private:
    ExportHeader header() const;
    // The file the user chose for an export offered as offered: with the ending added
    // when typed without one (replacing an existing file only when the user agrees);
    // empty when the user cancelled.
    QString askFile(const QString &title, const QString &offered, const QString &filter, const QString &ending) const;

    WorksheetWindow *m_window;
    WorksheetExport::FileOpener m_opener;
};
