#pragma once

#include "export/ReportDetails.h"

#include <optional>

#include <QObject>

class WorksheetWindow;

// Printing the worksheet window's worksheet as a report without a spreadsheet program:
// the print button and Ctrl+P open a print preview of the report, from which the user
// prints; the PDF button writes the same report to a PDF whose name the user picks
// (<AFM>_<YearTag>.pdf offered in the folder of the previous PDF). Both first ask for
// the name «Συντάχθηκε από» shows, offering the one given last.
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

    static const QString PreparerQuestion;

    // "Το PDF γράφτηκε στο ..." with the file's path, for the window's status line.
    static QString pdfWrittenMessage(const QString &path);

public slots:
    void print();
    void saveAsPdf();

private:
    ExportHeader header() const;
    // The report's details with the preparer the user confirms; nothing when cancelled.
    std::optional<ReportDetails> askDetails() const;
    QString pdfFolder() const;

    WorksheetWindow *m_window;
};
