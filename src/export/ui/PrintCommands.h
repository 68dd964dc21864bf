#pragma once

#include "export/ExportHeader.h"
#include "export/SheetPlan.h"

#include <QObject>

class TfiGetTaxisInfo;

// Printing the worksheet window's worksheet without a spreadsheet program: imPrint
// and Ctrl+P open a print preview of the workbook's pages, from which the user
// prints; imSavePdf writes the same pages to a PDF whose name the user picks
// (<AFM>_<YearTag>.pdf offered in the folder of the previous PDF).
class PrintCommands : public QObject
{
    Q_OBJECT

public:
    // Connects to the window's imPrint and imSavePdf buttons and adds Ctrl+P.
    explicit PrintCommands(TfiGetTaxisInfo *window);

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

    TfiGetTaxisInfo *m_window;
};
