#pragma once

#include "records/RecoveryFile.h"
#include "records/WorksheetSession.h"

#include <QObject>
#include <QPointer>

class QLineEdit;
class AfmEdit;
class RecoveryWriter;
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
    // The window goes: so do its lock and its recovery file.
    ~WorksheetFileCommands() override;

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
    // «Προηγούμενες εκδόσεις...»: the kept versions of the open worksheet, one of
    // which may be put back (itself a save, so it is kept as a version too).
    void showVersions();

    // The file the window holds, its lock and whether it is only for reading.
    const WorksheetSession &session() const { return m_session; }
    // Writes the unsaved edits aside every 30 seconds while there are any.
    RecoveryWriter &recovery() const { return *m_recovery; }
    // Brings back the edits a crashed program left: the taxpayer, the worksheet file
    // they belong to (claimed as an open is) and the cells, which count as unsaved; the
    // recovery file becomes this window's.
    void recover(const RecoveryFile::Found &found);

private:
    QString worksheetFileOf(const QString &afm) const;
    // The window's title says when the worksheet is only for reading.
    void showReadOnly();
    // The window closed: its lock goes.
    void windowClosed();
    std::optional<RecoverySnapshot> unsavedEdits() const;

    WorksheetWindow &m_window;
    QPointer<AfmEdit> m_afmEdit;
    QPointer<QLineEdit> m_surnameEdit;
    QPointer<QLineEdit> m_portalUserEdit;
    QPointer<QLineEdit> m_portalPasswordEdit;
    WorksheetSession m_session;
    QString m_title;
    RecoveryWriter *m_recovery = nullptr;
};
