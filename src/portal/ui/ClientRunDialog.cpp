/*
 * Runs one accountant fetch over many clients and shows its progress. The constructor builds the
 * controls and fills the client table from the ClientSelection read from the tables folder.
 * «Έναρξη» turns the controls into a ClientRunRequest and hands it to ClientsFetch::run, which
 * returns only when the run has ended. Meanwhile the run's signals and a one-second timer update
 * m_progressState and redraw the progress table. A close request during the run is recorded in
 * m_closeAfterRun and carried out by startClicked once run has returned.
 */
#include "portal/ui/ClientRunDialog.h"

#include "base/AppContext.h"
#include "base/BuildYear.h"
#include "base/Dialogs.h"
#include "export/ClientRunReport.h"
#include "export/print/ClientRunReportPdf.h"
#include "portal/browser/BrowserRig.h"
#include "portal/browser/ClientsFetch.h"
#include "records/PasswordStore.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

const QString ClientRunDialog::Title = QStringLiteral("Άντληση για πολλούς πελάτες");
const QString ClientRunDialog::BusyNote
    = QStringLiteral("Όσο διαρκεί η άντληση μπορείτε να ανοίγετε και να διαβάζετε άλλα φύλλα· όσο είναι ανοιχτό άλλο "
                     "παράθυρο με αναμονή απάντησης, η άντληση περιμένει να κλείσει.");

namespace {

// The accountant's password in the credential store, under the portal user name.
QString passwordKey(const QString &user)
{
    // For the user "abc" the key is "accountant-abc". The name is trimmed by the caller, so " abc
    // " gives the same key.
    return QStringLiteral("accountant-") + user;
}

} // namespace

// m_run is built from m_rig->driver. This depends on m_rig being declared before m_run in the
// header, so that it is constructed first.
ClientRunDialog::ClientRunDialog(AppContext &context, const QString &tablesFolder, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_tablesFolder(tablesFolder)
    , m_selection(ClientSelection::fromTablesFolder(tablesFolder))
    , m_rig(std::make_unique<BrowserRig>(context.hosts, context.popups))
    , m_run(std::make_unique<ClientsFetch>(m_rig->driver, context.dialogs))
{
    setWindowTitle(Title);
    buildControls();
    fillClients();
    // The one-second tick only advances the elapsed and remaining times between progress signals.
    // setRunning starts and stops it.
    m_tick = new QTimer(this);
    m_tick->setInterval(1000);
    connect(m_tick, &QTimer::timeout, this, &ClientRunDialog::showProgress);
    // Each progress signal first updates m_progressState and then redraws the whole table from it.
    // The order matters: showProgress reads only m_progressState.
    connect(m_run.get(), &ClientsFetch::clientStarted, this, [this](int index) {
        m_progressState.clientStarted(index);
        showProgress();
    });
    connect(m_run.get(), &ClientsFetch::stepChanged, this, [this](int index, int year, const QString &text) {
        m_progressState.stepChanged(index, year, text);
        showProgress();
    });
    connect(m_run.get(), &ClientsFetch::clientFinished, this, [this](int index, const ClientRunClient &client) {
        m_progressState.clientFinished(index, client);
        showProgress();
    });
    // The run's full state replaces the shown progress only when its client count differs from the
    // shown one. For example, a state of 12 clients replaces a progress of 10. Otherwise the
    // per-client signals above keep the progress current.
    connect(m_run.get(), &ClientsFetch::stateChanged, this, [this](const ClientRunState &state) {
        if (m_progressState.count() != state.clients.size())
            m_progressState.reset(state);
    });
}

// m_run is destroyed before m_rig, because members are destroyed in reverse order. The fetch
// therefore goes before the driver it was built on.
ClientRunDialog::~ClientRunDialog()
{
    if (m_run->isRunning())
        m_run->stop();
}

// The clock is copied into the rig. The run's pauses and polling limits read it from there.
void ClientRunDialog::setClock(const WaitClock &clock)
{
    m_rig->clock = clock;
}

// Builds the four parts from top to bottom: client selection, years, portal login, then progress,
// summary and saving. It also connects each control to the selection or to the run.
void ClientRunDialog::buildControls()
{
    auto *layout = new QVBoxLayout(this);

    auto *clientsBox = new QGroupBox(QStringLiteral("Πελάτες"), this);
    auto *clientsLayout = new QVBoxLayout(clientsBox);
    auto *filterRow = new QHBoxLayout;
    m_filter = new QLineEdit(clientsBox);
    m_filter->setPlaceholderText(QStringLiteral("Γρήγορη αναζήτηση (όνομα ή Α.Φ.Μ.)"));
    filterRow->addWidget(m_filter);
    auto *all = new QPushButton(QStringLiteral("Όλοι"), clientsBox);
    auto *none = new QPushButton(QStringLiteral("Κανένας"), clientsBox);
    auto *invert = new QPushButton(QStringLiteral("Αντιστροφή"), clientsBox);
    filterRow->addWidget(all);
    filterRow->addWidget(none);
    filterRow->addWidget(invert);
    clientsLayout->addLayout(filterRow);
    m_clients = new QTableWidget(0, 2, clientsBox);
    m_clients->setHorizontalHeaderLabels({ QStringLiteral("Α.Φ.Μ."), QStringLiteral("Ονοματεπώνυμο") });
    m_clients->horizontalHeader()->setStretchLastSection(true);
    m_clients->verticalHeader()->hide();
    m_clients->setEditTriggers(QAbstractItemView::NoEditTriggers);
    clientsLayout->addWidget(m_clients);
    layout->addWidget(clientsBox);

    // The ticks live in m_selection, not in the table items. Rebuilding the table after a filter
    // or a bulk tick therefore loses no choice.
    connect(m_filter, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_selection.setFilter(text);
        fillClients();
    });
    connect(all, &QPushButton::clicked, this, [this] {
        m_selection.tickAll();
        fillClients();
    });
    connect(none, &QPushButton::clicked, this, [this] {
        m_selection.tickNone();
        fillClients();
    });
    connect(invert, &QPushButton::clicked, this, [this] {
        m_selection.invert();
        fillClients();
    });
    // Only column 0 is checkable. Its UserRole holds the client's index in m_selection.clients(),
    // not the row, so a tick lands on the right client even while a filter hides rows. fillClients
    // blocks this signal, so only the user's clicks arrive here.
    connect(m_clients, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (item->column() == 0)
            m_selection.setTicked(item->data(Qt::UserRole).toInt(), item->checkState() == Qt::Checked);
    });

    auto *yearsBox = new QGroupBox(QStringLiteral("Έτη"), this);
    auto *yearsLayout = new QGridLayout(yearsBox);
    m_lastYear = new QRadioButton(
        QStringLiteral("Μόνο το τελευταίο φορολογικό έτος (%1)").arg(BuildYear::LastTaxYear), yearsBox);
    m_range = new QRadioButton(QStringLiteral("Τα έτη από"), yearsBox);
    m_ticked = new QRadioButton(QStringLiteral("Τα επιλεγμένα έτη του φύλλου κάθε πελάτη"), yearsBox);
    m_lastYear->setChecked(true);
    m_from = new QSpinBox(yearsBox);
    m_to = new QSpinBox(yearsBox);
    // Both boxes share the same range. The default range is the last three tax years, from
    // LastTaxYear − 2 to LastTaxYear.
    for (QSpinBox *box : { m_from, m_to })
        box->setRange(BuildYear::FirstFetchYear, BuildYear::LastTaxYear);
    m_from->setValue(BuildYear::LastTaxYear - 2);
    m_to->setValue(BuildYear::LastTaxYear);
    yearsLayout->addWidget(m_lastYear, 0, 0, 1, 4);
    yearsLayout->addWidget(m_range, 1, 0);
    yearsLayout->addWidget(m_from, 1, 1);
    yearsLayout->addWidget(new QLabel(QStringLiteral("έως"), yearsBox), 1, 2);
    yearsLayout->addWidget(m_to, 1, 3);
    yearsLayout->addWidget(m_ticked, 2, 0, 1, 4);
    layout->addWidget(yearsBox);

    auto *portalBox = new QGroupBox(QStringLiteral("Στοιχεία εισόδου του λογιστή στην Α.Α.Δ.Ε."), this);
    auto *portalLayout = new QGridLayout(portalBox);
    m_user = new QLineEdit(portalBox);
    m_password = new QLineEdit(portalBox);
    m_password->setEchoMode(QLineEdit::Password);
    auto *fromStore = new QPushButton(QStringLiteral("Κωδικός από την αποθήκη κωδικών"), portalBox);
    m_fast = new QCheckBox(QStringLiteral("Γρήγορη άντληση"), portalBox);
    portalLayout->addWidget(new QLabel(QStringLiteral("Όνομα χρήστη"), portalBox), 0, 0);
    portalLayout->addWidget(m_user, 0, 1);
    portalLayout->addWidget(new QLabel(QStringLiteral("Κωδικός"), portalBox), 1, 0);
    portalLayout->addWidget(m_password, 1, 1);
    portalLayout->addWidget(fromStore, 1, 2);
    portalLayout->addWidget(m_fast, 2, 0, 1, 3);
    layout->addWidget(portalBox);
    // The password is looked up under the trimmed user name. When the store has no entry, a
    // message names the user. When the store itself is unavailable, the store's own error is shown
    // instead. The password field is left unchanged in both cases.
    connect(fromStore, &QPushButton::clicked, this, [this] {
        const PasswordStore::Lookup found = PasswordStore().read(passwordKey(m_user->text().trimmed()));
        if (found.password)
            m_password->setText(*found.password);
        else
            m_context.dialogs.showMessage(found.available
                    ? QStringLiteral("Δεν υπάρχει αποθηκευμένος κωδικός για τον χρήστη «%1».").arg(m_user->text())
                    : found.error);
    });

    auto *progressRow = new QHBoxLayout;
    m_start = new QPushButton(QStringLiteral("Έναρξη"), this);
    m_stop = new QPushButton(QStringLiteral("Διακοπή"), this);
    m_stop->setEnabled(false);
    m_counter = new QLabel(this);
    m_time = new QLabel(this);
    progressRow->addWidget(m_start);
    progressRow->addWidget(m_stop);
    progressRow->addWidget(m_counter);
    progressRow->addWidget(m_time, 1);
    layout->addLayout(progressRow);
    auto *note = new QLabel(BusyNote, this);
    note->setWordWrap(true);
    layout->addWidget(note);
    connect(m_start, &QPushButton::clicked, this, &ClientRunDialog::startClicked);
    // Stop only asks the run to end. The buttons switch back in startClicked, once run has
    // returned.
    connect(m_stop, &QPushButton::clicked, this, [this] { m_run->stop(); });

    m_progress = new QTableWidget(0, 3, this);
    m_progress->setHorizontalHeaderLabels(
        { QStringLiteral("Α.Φ.Μ."), QStringLiteral("Ονοματεπώνυμο"), QStringLiteral("Κατάσταση") });
    m_progress->horizontalHeader()->setStretchLastSection(true);
    m_progress->verticalHeader()->hide();
    m_progress->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_progress);

    m_summary = new QPlainTextEdit(this);
    m_summary->setReadOnly(true);
    m_summary->setMaximumHeight(120);
    layout->addWidget(m_summary);
    auto *saveRow = new QHBoxLayout;
    m_saveCsv = new QPushButton(QStringLiteral("Αποθήκευση CSV..."), this);
    m_savePdf = new QPushButton(QStringLiteral("Αποθήκευση PDF..."), this);
    m_saveCsv->setEnabled(false);
    m_savePdf->setEnabled(false);
    saveRow->addStretch(1);
    saveRow->addWidget(m_saveCsv);
    saveRow->addWidget(m_savePdf);
    layout->addLayout(saveRow);
    connect(m_saveCsv, &QPushButton::clicked, this, &ClientRunDialog::saveCsvClicked);
    connect(m_savePdf, &QPushButton::clicked, this, &ClientRunDialog::savePdfClicked);
    resize(760, 720);
}

// Rebuilds one row per client index in m_selection.shown(). setRowCount drops any extra rows from
// a longer earlier list. The signal blocker keeps setCheckState here from reaching the itemChanged
// handler and writing the ticks back into the selection.
void ClientRunDialog::fillClients()
{
    const QSignalBlocker blocker(m_clients);
    const QList<int> shown = m_selection.shown();
    m_clients->setRowCount(int(shown.size()));
    for (int row = 0; row < shown.size(); ++row) {
        const ClientSelection::Client &client = m_selection.clients().at(shown.at(row));
        auto *afm = new QTableWidgetItem(client.afm);
        afm->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        afm->setCheckState(client.ticked ? Qt::Checked : Qt::Unchecked);
        afm->setData(Qt::UserRole, shown.at(row));
        m_clients->setItem(row, 0, afm);
        m_clients->setItem(row, 1, new QTableWidgetItem(client.name));
    }
}

// With «last year» checked, request.years keeps the request's default. The range loop counts down
// from the larger box value to the smaller, whichever box holds it. For example, from 2023 to 2021
// and from 2021 to 2023 both give 2023, 2022, 2021.
ClientRunRequest ClientRunDialog::request() const
{
    ClientRunRequest request;
    request.tablesFolder = m_tablesFolder;
    request.afms = m_selection.tickedAfms();
    if (m_ticked->isChecked()) {
        request.years = ClientYearChoice::ticked();
    } else if (m_range->isChecked()) {
        QList<int> years;
        for (int year = std::max(m_from->value(), m_to->value()); year >= std::min(m_from->value(), m_to->value());
             --year)
            years.append(year);
        request.years = ClientYearChoice::years(years);
    }
    // The user name is trimmed, as for the store key. The password is taken exactly as typed.
    request.userName = m_user->text().trimmed();
    request.password = m_password->text();
    return request;
}

// Saving is offered only after a run has ended and the progress holds at least one client.
void ClientRunDialog::setRunning(bool running)
{
    m_start->setEnabled(!running);
    m_stop->setEnabled(running);
    m_saveCsv->setEnabled(!running && m_progressState.count() > 0);
    m_savePdf->setEnabled(!running && m_progressState.count() > 0);
    if (running)
        m_tick->start();
    else
        m_tick->stop();
}

// Checks that the request has clients and a full login. Then it resets the progress to a fresh
// state of every chosen client and runs to the end, with the controls locked. Afterwards it shows
// the run's final state and the summary.
void ClientRunDialog::startClicked()
{
    const ClientRunRequest chosen = request();
    if (chosen.afms.isEmpty()) {
        m_context.dialogs.showMessage(QStringLiteral("Δεν έχετε επιλέξει πελάτες."));
        return;
    }
    if (chosen.userName.isEmpty() || chosen.password.isEmpty()) {
        m_context.dialogs.showMessage(QStringLiteral("Δεν έχετε συμπληρώσει τα στοιχεία εισόδου στην Α.Α.Δ.Ε."));
        return;
    }
    m_run->setPace(m_fast->isChecked() ? FetchPace::Fast : FetchPace::Fixed);
    m_progressState.reset(ClientRunState::start(ClientsFetch::choiceOf(chosen), chosen.afms));
    m_summary->clear();
    m_elapsed.start();
    setRunning(true);
    showProgress();
    // Controls are only touched again if the dialog still exists when run returns.
    QPointer<ClientRunDialog> alive(this);
    const ClientRunOutcome outcome = m_run->run(chosen);
    if (!alive)
        return;
    // The final state replaces whatever the signals had built up, so the table and the saved
    // reports match the outcome.
    m_progressState.reset(outcome.state);
    setRunning(false);
    showProgress();
    showSummary(outcome);
    // A close asked for during the run was ignored. The run has now ended, so closeEvent lets this
    // close through.
    if (m_closeAfterRun)
        close();
}

// While a run goes on, the close event is ignored and only a stop is asked for. The dialog closes
// later from startClicked.
void ClientRunDialog::closeEvent(QCloseEvent *event)
{
    if (m_run->isRunning()) {
        m_closeAfterRun = true;
        m_run->stop();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape and other reject paths are handled the same way as closeEvent. Without this,
// QDialog::reject would hide the window in the middle of a run.
void ClientRunDialog::reject()
{
    if (m_run->isRunning()) {
        m_closeAfterRun = true;
        m_run->stop();
        return;
    }
    QDialog::reject();
}

// Keeps the progress table in step with m_progressState, one row per client. Item texts are set
// only when they differ, so the once-a-second tick rewrites only what changed.
void ClientRunDialog::showProgress()
{
    const ClientRunState &state = m_progressState.state();
    if (m_progress->rowCount() != state.clients.size())
        m_progress->setRowCount(int(state.clients.size()));
    for (int row = 0; row < state.clients.size(); ++row) {
        const QString afm = state.clients.at(row).afm;
        const QString texts[3] = { afm, m_selection.nameOf(afm), m_progressState.statusText(row) };
        for (int column = 0; column < 3; ++column) {
            QTableWidgetItem *item = m_progress->item(row, column);
            if (!item) {
                item = new QTableWidgetItem;
                m_progress->setItem(row, column, item);
            }
            if (item->text() != texts[column])
                item->setText(texts[column]);
        }
    }
    m_counter->setText(m_progressState.counterText());
    // Before the first start, the elapsed timer is invalid and counts as 0 ms. A negative
    // remaining time means none can be estimated yet, and it is shown as "-".
    const qint64 elapsed = m_elapsed.isValid() ? m_elapsed.elapsed() : 0;
    const qint64 remaining = m_progressState.remainingMs(elapsed);
    m_time->setText(QStringLiteral("Χρόνος: %1 · Απομένει: %2")
                        .arg(ClientRunReport::durationText(elapsed),
                            remaining < 0 ? QStringLiteral("-") : ClientRunReport::durationText(remaining)));
}

// The lines come in this order: the login failure, the stop notice, the run's notes, then the
// report's summary of the final state.
void ClientRunDialog::showSummary(const ClientRunOutcome &outcome)
{
    QStringList lines;
    if (!outcome.loginFailure.isEmpty())
        lines << outcome.loginFailure;
    if (outcome.stopped)
        lines << QStringLiteral("Η άντληση διακόπηκε· με την ίδια επιλογή συνεχίζει από τον επόμενο πελάτη.");
    lines << outcome.notes;
    lines << ClientRunReport::summary(outcome.state);
    m_summary->setPlainText(lines.join(QLatin1Char('\n')));
}

// An empty file name means the dialog was cancelled. Names are mapped from every client in the
// selection, not only the shown or ticked ones, so each AFM in the state can be named.
void ClientRunDialog::saveCsvClicked()
{
    const QString file = m_context.dialogs.askSaveFileName(QStringLiteral("Αποθήκευση αναφοράς"),
        m_tablesFolder + QStringLiteral("/ClientRun.csv"), QStringLiteral("CSV (*.csv)"));
    if (file.isEmpty())
        return;
    QMap<QString, QString> names;
    for (const ClientSelection::Client &client : m_selection.clients())
        names.insert(client.afm, client.name);
    if (const Status saved = ClientRunReport::saveCsv(m_progressState.state(), names, file); !saved)
        m_context.dialogs.showMessage(saved.message());
}

// Works like saveCsvClicked but writes the report through ClientRunReportPdf. A failed save shows
// the Status message.
void ClientRunDialog::savePdfClicked()
{
    const QString file = m_context.dialogs.askSaveFileName(QStringLiteral("Αποθήκευση αναφοράς"),
        m_tablesFolder + QStringLiteral("/ClientRun.pdf"), QStringLiteral("PDF (*.pdf)"));
    if (file.isEmpty())
        return;
    QMap<QString, QString> names;
    for (const ClientSelection::Client &client : m_selection.clients())
        names.insert(client.afm, client.name);
    if (const Status saved = ClientRunReportPdf::save(m_progressState.state(), names, file); !saved)
        m_context.dialogs.showMessage(saved.message());
}
