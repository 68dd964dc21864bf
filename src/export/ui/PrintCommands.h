#pragma once

#include "export/ExportHeader.h"
#include "export/SheetPlan.h"

#include <QObject>

class WorksheetWindow;

// Printing the worksheet window's worksheet without a spreadsheet program: the print button
// and Ctrl+P open a print preview of the workbook's pages, from which the user
// prints; the PDF button writes the same pages to a PDF whose name the user picks
// (<AFM>_<YearTag>.pdf offered in the folder of the previous PDF).
class PrintCommands : public QObject
{
    Q_OBJECT

public:
    // Follows the window's print and PDF requests and adds Ctrl+P.
    explicit PrintCommands(WorksheetWindow *window);

    // Where the folder of the last PDF is kept, in the program's user settings.
    static constexpr const char *PdfFolderKey = "print/pdfFolder";

    // The PDF name offered: "<AFM>_<YearTag>.pdf", "_<YearTag>.pdf" for an AFM that
    // cannot be part of a file name.
    static QString pdfFileName(const QString &afm, const QString &yearTag);

public slots:
    void print();
    void saveAsPdf();

private:
    ExportHeader header() const;
    SheetPlan::Plan plan() const;
    QString pdfFolder() const;

    WorksheetWindow *m_window;
};
