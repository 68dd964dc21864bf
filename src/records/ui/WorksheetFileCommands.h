#pragma once

#include <QObject>
#include <QPointer>

class QLineEdit;
class AfmEdit;
class WorksheetWindow;

// The records side of the worksheet window: saving and opening worksheets (saveButton,
// openButton), picking a taxpayer (pickTaxpayerButton), loading the taxpayer record when the
// window reports afmEdit left with a text (afmLeft), and showing the conversion errors
// of the window's integer boxes. Attached to the window from outside; it reaches the window through its fields and
// request signals.
class WorksheetFileCommands : public QObject
{
    Q_OBJECT

public:
    explicit WorksheetFileCommands(WorksheetWindow &window);

    // saveButton: the worksheet to AFM_YearTag.grd.
    void saveWorksheet();
    // openButton: the worksheet list, then the chosen worksheet with its taxpayer.
    void openWorksheet();
    // pickTaxpayerButton: the taxpayer list, then the chosen taxpayer's record and worksheet.
    void addTaxpayer();
    // Loads the file into the worksheet, ticks the years it holds and recalculates.
    void openWorksheetFile(const QString &fileName);
    // Fills AFM, name (surname, blank, first name), user name and password from the
    // record of afmEdit; nothing changes when there is none.
    void loadTaxpayerRecord();

private:
    QString worksheetFileOf(const QString &afm) const;

    WorksheetWindow &m_window;
    QPointer<AfmEdit> m_afmEdit;
    QPointer<QLineEdit> m_surnameEdit;
    QPointer<QLineEdit> m_portalUserEdit;
    QPointer<QLineEdit> m_portalPasswordEdit;
};
