#pragma once

#include <QObject>
#include <QPointer>

class QAbstractButton;
class QLineEdit;
class TEditAFM;
class TfiGetTaxisInfo;

// The records side of the worksheet window: saving and opening worksheets (imSave,
// imOpen), picking a taxpayer (sbGetCustom), loading the taxpayer record when edAFM
// is left, and showing the conversion errors of the window's integer boxes. Built by
// the window, whose controls it finds by name.
class WorksheetFileCommands : public QObject
{
    Q_OBJECT

public:
    explicit WorksheetFileCommands(TfiGetTaxisInfo &window);

    // imSave: the worksheet to AFM_YearTag.grd.
    void imSaveClick();
    // imOpen: the worksheet list, then the chosen worksheet with its taxpayer.
    void imOpenClick();
    // sbGetCustom: the taxpayer list, then the chosen taxpayer's record and worksheet.
    void addCustClick();
    // Loads the file into the worksheet, ticks the years it holds and recalculates.
    void openWorksheetFile(const QString &fileName);
    // Fills AFM, name (surname, blank, first name), user name and password from the
    // record of edAFM; nothing changes when there is none.
    void loadTaxpayerRecord();
    // Leaving edAFM with a text: LoadTaxpayerRecord.
    void edAFMExit();

private:
    QString worksheetFileOf(const QString &afm) const;

    TfiGetTaxisInfo &m_window;
    QPointer<TEditAFM> m_edAFM;
    QPointer<QLineEdit> m_edBigName;
    QPointer<QLineEdit> m_edUserName;
    QPointer<QLineEdit> m_edPassword;
};
