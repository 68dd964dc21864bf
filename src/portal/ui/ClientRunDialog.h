#pragma once

#include "records/ClientRunProgress.h"
#include "records/ClientSelection.h"

#include <QDialog>
#include <QElapsedTimer>

#include <memory>

class ClientsFetch;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QTimer;
class WaitClock;
struct AppContext;
struct BrowserRig;
struct ClientRunOutcome;
struct ClientRunRequest;

// «Άντληση για πολλούς πελάτες»: the clients to tick (all, none, invert, a quick
// filter by name or AFM), the years, the accountant's portal user and password, the
// pace; then the progress of the run, a Stop, and the summary, which can be saved as
// CSV and PDF. The run itself is ClientsFetch; this window only wires controls to it.
// It is not modal: other worksheets can be read meanwhile.
class ClientRunDialog : public QDialog
{
    Q_OBJECT

public:
    static const QString Title;
    static const QString BusyNote;

    ClientRunDialog(AppContext &context, const QString &tablesFolder, QWidget *parent = nullptr);
    ~ClientRunDialog() override;

    // The typed surface, for the commands and the tests.
    ClientSelection &selection() { return m_selection; }
    QLineEdit *filterEdit() const { return m_filter; }
    QTableWidget *clientTable() const { return m_clients; }
    QRadioButton *lastYearChoice() const { return m_lastYear; }
    QRadioButton *rangeChoice() const { return m_range; }
    QRadioButton *tickedChoice() const { return m_ticked; }
    QSpinBox *rangeFrom() const { return m_from; }
    QSpinBox *rangeTo() const { return m_to; }
    QLineEdit *userEdit() const { return m_user; }
    QLineEdit *passwordEdit() const { return m_password; }
    QCheckBox *fastPace() const { return m_fast; }
    QPushButton *startButton() const { return m_start; }
    QPushButton *stopButton() const { return m_stop; }
    QLabel *counterLabel() const { return m_counter; }
    QLabel *timeLabel() const { return m_time; }
    QTableWidget *progressTable() const { return m_progress; }
    QPlainTextEdit *summaryText() const { return m_summary; }
    QPushButton *saveCsvButton() const { return m_saveCsv; }
    QPushButton *savePdfButton() const { return m_savePdf; }
    // Shows the selection again after it was changed through selection().
    void showClients() { fillClients(); }
    ClientsFetch &run() const { return *m_run; }
    // The pauses and polling limits of the run (the program runs at scale 1).
    void setClock(const WaitClock &clock);

    // The request the controls make; empty afms when none is ticked.
    ClientRunRequest request() const;
    // «Έναρξη»: checks the choice, runs, shows the summary.
    void startClicked();
    void saveCsvClicked();
    void savePdfClicked();

protected:
    // While a run goes on, closing the window stops it after the current step and the
    // window closes once the run has ended.
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void buildControls();
    void fillClients();
    void showProgress();
    void showSummary(const ClientRunOutcome &outcome);
    void setRunning(bool running);

    AppContext &m_context;
    QString m_tablesFolder;
    ClientSelection m_selection;
    ClientRunProgress m_progressState;
    QElapsedTimer m_elapsed;
    std::unique_ptr<BrowserRig> m_rig;
    std::unique_ptr<ClientsFetch> m_run;
    QTimer *m_tick = nullptr;
    bool m_closeAfterRun = false;

    QLineEdit *m_filter = nullptr;
    QTableWidget *m_clients = nullptr;
    QRadioButton *m_lastYear = nullptr;
    QRadioButton *m_range = nullptr;
    QRadioButton *m_ticked = nullptr;
    QSpinBox *m_from = nullptr;
    QSpinBox *m_to = nullptr;
    QLineEdit *m_user = nullptr;
    QLineEdit *m_password = nullptr;
    QCheckBox *m_fast = nullptr;
    QPushButton *m_start = nullptr;
    QPushButton *m_stop = nullptr;
    QLabel *m_counter = nullptr;
    QLabel *m_time = nullptr;
    QTableWidget *m_progress = nullptr;
    QPlainTextEdit *m_summary = nullptr;
    QPushButton *m_saveCsv = nullptr;
    QPushButton *m_savePdf = nullptr;
};
