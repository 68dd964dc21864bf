#pragma once

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QRect>

#include "worksheet/YearChanges.h"

#include <memory>

struct FetchRig;
class BatchFetch;
class BrowserViews;
class QCheckBox;
class QGroupBox;

class QLineEdit;

class QShortcut;
class QTimer;
class IntegerEdit;
class WorksheetWindow;
class WaitClock;
class WebBrowser;
class YearFetch;
struct FetchRequest;
struct FetchResult;
struct BatchResult;

// The portal side of the worksheet window: the fetch buttons bt2003..bt2025, the batch
// button and the pace setting of the year panel, the busy panel with the step the
// fetch is on (and, for a batch, the year it is on, the time and a Stop button),
// yearCounter, the status line after a fetch, and the embedded browser that the
// window owns. Attached to the window from outside.
class YearFetchCommands : public QObject
{
    Q_OBJECT

public:
    explicit YearFetchCommands(WorksheetWindow &window);
    ~YearFetchCommands() override;

    // fetchYear: the fetch of one year, as its button starts it.
    void fetchYearClicked(int year);
    // «Άντληση επιλεγμένων ετών»: every ticked year from 2003, newest first.
    BatchResult fetchSelectedYears();
    // Stop of the busy panel: ends a batch after its current step.
    void stopBatch();
    // hideBusyPanel: a click on the busy panel hides it, also while a fetch runs.
    void hideBusyPanel();

    // The request the window's fields make for a year.
    FetchRequest requestFor(int year) const;

    YearFetch &fetch() const;
    BatchFetch &batch() const;
    QPushButton *stopButton() const { return m_stopButton; }
    QLabel *batchProgressLabel() const { return m_progressLabel; }
    WebBrowser &browser() const;
    // The pauses and polling limits of the fetches (the program runs at scale 1).
    void setClock(const WaitClock &clock);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeBrowser();
    // A year read is kept with the worksheet, named by where it came from; what it
    // changed against the year's earlier reading comes back (the cells when the
    // worksheet before the fetch is given).
    YearChanges keepValuesRead(int year, const FetchResult &result, const GridCells *before);
    QRect browserPlace(QSize wanted) const;
    void showFetchedYear(int year, const FetchResult &result, qint64 elapsedMs, const GridCells &before);
    void showBatchProgress();
    void setBatchMode(bool on);
    // «Διακοπή» and Escape, while a fetch or a batch runs.
    void showStopControls(bool running);
    // «Διακοπή» or Escape: a batch stops after its step, a single fetch at once.
    void stopFetch();
    // The notes on the years just marked married, for the status line.
    QString takeMarriedNotes();

    WorksheetWindow &m_window;
    // What must outlive the window while a fetch unwinds: the browser, its driver and
    // the fetch itself.
    std::shared_ptr<FetchRig> m_rig;
    BrowserViews *m_views = nullptr;
    QPointer<QGroupBox> m_busyPanel;
    QPointer<QLabel> m_fetchStepLabel;
    QPointer<QLabel> m_fetchStatusLabel; // the status line along the window's bottom
    QPointer<QLineEdit> m_afmEdit;
    QPointer<QLineEdit> m_portalUserEdit;
    QPointer<QLineEdit> m_portalPasswordEdit;
    QPointer<QCheckBox> m_accountantMode;
    QPointer<IntegerEdit> m_extraWaitEdit;
    QPointer<QLabel> m_progressLabel;
    QPointer<QPushButton> m_stopButton;
    QShortcut *m_stopShortcut = nullptr;
    QList<int> m_marriedYears;
    // The amounts the last single fetch wrote over, for its status line.
    QString m_replacedNote;
    QTimer *m_clockTimer = nullptr;
    qint64 m_batchStartMs = 0;
    int m_batchIndex = 0;
    int m_batchCount = 0;
    // «2016: 3 κωδικοί άλλαξαν …» of the batch under way.
    QStringList m_batchChanges;
};
