/*
 * Connects a WorksheetWindow to a FetchRig holding the browser, the single-year YearFetch and the
 * multi-year BatchFetch. fetchYearClicked runs one year and fetchSelectedYears runs the ticked
 * years. Each returns only when the fetch has ended, so each holds its own copy of the rig and a
 * QPointer to this object. Signals from both fetches drive the busy panel, its step label, the
 * status line and the year panel's per-year states. Each reading is kept in KeptE1Values through
 * keepValuesRead, which also reports what changed against the year's earlier reading.
 */
#include "portal/ui/YearFetchCommands.h"

#include "worksheet/KeptE1Values.h"

#include "base/AppContext.h"
#include "base/BuildYear.h"
#include "base/Dialogs.h"
#include "portal/FetchPace.h"
#include "portal/PortalAddresses.h"
#include "portal/WaitClock.h"
#include "portal/browser/BatchFetch.h"
#include "portal/browser/BrowserDriver.h"
#include "portal/browser/FetchRig.h"
#include "portal/browser/WebBrowser.h"
#include "portal/browser/YearFetch.h"
#include "portal/ui/BrowserViews.h"
#include "widgets/AfmEdit.h"
#include "widgets/IntegerEdit.h"
#include "worksheet/ReplacedCells.h"
#include "worksheet/Worksheet.h"
#include "worksheet/YearApply.h"
#include "worksheet/ui/WorksheetGridView.h"
#include "worksheet/ui/WorksheetWindow.h"
#include "worksheet/ui/YearHighlight.h"
#include "worksheet/ui/YearPanel.h"

#include <QCheckBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

#include <QBoxLayout>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <algorithm>

namespace {

// Milliseconds to seconds with one decimal, using the Greek decimal comma. For example, 12345
// gives "12,3".
QString secondsText(qint64 ms)
{
    return QLocale(QLocale::Greek).toString(double(ms) / 1000.0, 'f', 1);
}

} // namespace

// The rig is shared, so a fetch still running when this object is destroyed can keep it alive
// until it returns.
YearFetchCommands::YearFetchCommands(WorksheetWindow &window)
    : QObject(&window)
    , m_window(window)
    , m_rig(std::make_shared<FetchRig>(
          window.context().hosts, window.context().popups, window.worksheet(), window.context().dialogs))
{
    setObjectName(QStringLiteral("yearFetchCommands"));
    const TaxpayerFields fields = window.fields();
    m_afmEdit = fields.afm;
    m_portalUserEdit = fields.portalUser;
    m_portalPasswordEdit = fields.portalPassword;
    m_accountantMode = fields.accountantMode;
    m_extraWaitEdit = fields.extraWait;
    m_busyPanel = window.busyPanel();

    // The busy panel says which step the fetch is on.
    m_fetchStepLabel = new QLabel(m_busyPanel);
    m_fetchStepLabel->setObjectName(QStringLiteral("fetchStepLabel"));
    // The label is always a child of the panel, but it is only placed when the panel has a layout.
    if (m_busyPanel->layout())
        m_busyPanel->layout()->addWidget(m_fetchStepLabel);
    // The filter lets a click on the panel hide it (see eventFilter).
    m_busyPanel->installEventFilter(this);
    m_busyPanel->setCursor(Qt::PointingHandCursor);

    // For a batch: the year it is on with the time so far, and Stop.
    m_progressLabel = new QLabel(m_busyPanel);
    m_progressLabel->setObjectName(QStringLiteral("batchProgressLabel"));
    m_stopButton = new QPushButton(QStringLiteral("Διακοπή"), m_busyPanel);
    m_stopButton->setObjectName(QStringLiteral("batchStopButton"));
    m_stopButton->setToolTip(
        QStringLiteral("Τέλος της άντλησης μετά το τρέχον βήμα· τα έτη που αντλήθηκαν μένουν (Esc)"));
    m_stopButton->setAccessibleName(QStringLiteral("Διακοπή της άντλησης"));
    if (m_busyPanel->layout()) {
        m_busyPanel->layout()->addWidget(m_progressLabel);
        m_busyPanel->layout()->addWidget(m_stopButton);
    }
    // The progress label and Stop stay hidden until a batch or a fetch needs them.
    setBatchMode(false);
    connect(m_stopButton, &QPushButton::clicked, this, &YearFetchCommands::stopFetch);
    // Escape stops a running fetch; at other times the window keeps its own meaning for it.
    m_stopShortcut = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    // Also while a portal window of the fetch is the active one.
    m_stopShortcut->setContext(Qt::ApplicationShortcut);
    m_stopShortcut->setEnabled(false);
    connect(m_stopShortcut, &QShortcut::activated, this, &YearFetchCommands::stopFetch);
    m_clockTimer = new QTimer(this);
    m_clockTimer->setInterval(1000);
    connect(m_clockTimer, &QTimer::timeout, this, &YearFetchCommands::showBatchProgress);

    // The views ask browserPlace where the portal's browser window should go.
    m_views = new BrowserViews(m_rig->browser, &window);
    m_views->setPlacement([this](QSize wanted) { return browserPlace(wanted); });

    // «Γρήγορη άντληση», remembered between runs.
    QCheckBox *fastPace = window.yearPanel()->fastPaceBox();
    // The pace is read once here and saved on every toggle.
    fastPace->setChecked(FetchPaces::load() == FetchPace::Fast);
    connect(fastPace, &QCheckBox::toggled, this,
        [](bool on) { FetchPaces::save(on ? FetchPace::Fast : FetchPace::Fixed); });

    YearFetch &fetch = m_rig->fetch;
    fetch.setPlaceBrowser([this] { placeBrowser(); });
    // The window's status line repeats the step, so that it stays in sight when the
    // user has clicked the busy panel away.
    m_fetchStatusLabel = window.statusLine();

    // A new busy period starts with empty step texts, so no step from an earlier fetch stays on
    // screen.
    connect(&fetch, &YearFetch::busyShown, m_busyPanel, [this] {
        m_fetchStepLabel->clear();
        if (m_fetchStatusLabel)
            m_fetchStatusLabel->clear();
        showStopControls(true);
        m_busyPanel->show();
    });
    connect(&fetch, &YearFetch::busyHidden, m_busyPanel, [this] {
        showStopControls(false);
        m_busyPanel->hide();
        // The portal's windows have closed: the keyboard goes back to the worksheet.
        m_busyPanel->window()->activateWindow();
        if (m_fetchStatusLabel)
            m_fetchStatusLabel->clear();
    });
    connect(&fetch, &YearFetch::stepChanged, m_fetchStepLabel, [this](FetchStep, const QString &text) {
        m_fetchStepLabel->setText(text);
        if (m_fetchStatusLabel)
            m_fetchStatusLabel->setText(text);
    });
    connect(&fetch, &YearFetch::counterChanged, m_window.yearPanel(),
        [this](const QString &text) { m_window.yearPanel()->counter()->setText(text); });
    // The refusal is shown in the status line, and also in the panel if it is open.
    connect(&fetch, &YearFetch::busyRefused, this, [this](const QString &message) {
        // Said where the user looks, without a box that would hold up the running fetch.
        m_window.showStatus(message);
        if (m_busyPanel->isVisible())
            m_fetchStepLabel->setText(message);
    });
    BatchFetch &batch = m_rig->batch;
    // The index and count are kept for the progress label, which the clock timer also redraws each
    // second.
    connect(&batch, &BatchFetch::yearStarted, this, [this](int year, int index, int count) {
        m_batchIndex = index;
        m_batchCount = count;
        m_window.yearPanel()->setFetchState(year, YearPanel::FetchState::Running);
        showBatchProgress();
    });
    // While a batch runs, each step text is attached to every year the panel shows as Running.
    connect(&fetch, &YearFetch::stepChanged, this, [this](FetchStep, const QString &text) {
        if (!m_rig->batch.isRunning())
            return;
        for (int year = BuildYear::LastTaxYear; year >= BuildYear::FirstFetchYear; --year) {
            if (m_window.yearPanel()->fetchState(year) == YearPanel::FetchState::Running)
                m_window.yearPanel()->setFetchState(year, YearPanel::FetchState::Running, text);
        }
    });
    // Batch years are kept without a grid snapshot (a null before). Their changes are collected as
    // lines for the summary at the end rather than shown one by one. The year is marked Read or
    // Failed with the result's reason.
    connect(&batch, &BatchFetch::yearFinished, this, [this](int year, const FetchResult &result) {
        if (const YearChanges changes = keepValuesRead(year, result, nullptr); !changes.isEmpty())
            m_batchChanges << changesSummaryLine(changes);
        m_window.yearPanel()->setFetchState(
            year, result.reachedReading() ? YearPanel::FetchState::Read : YearPanel::FetchState::Failed, result.reason);
    });
    connect(
        &window.worksheet(), &Worksheet::yearMarkedMarried, this, [this](int year) { m_marriedYears.append(year); });
    connect(&window, &WorksheetWindow::fetchRequested, this, &YearFetchCommands::fetchYearClicked);
    connect(&window, &WorksheetWindow::batchFetchRequested, this, [this] { fetchSelectedYears(); });
    // A window that goes away ends its fetch: nothing is written after it.
    connect(&window, &QDialog::finished, this, [this] { m_rig->fetch.cancel(); });
}

// The fetch is cancelled before m_views is deleted. m_views was parented to the window, so it is
// deleted here explicitly.
YearFetchCommands::~YearFetchCommands()
{
    // A fetch still on its way keeps the set-up (its own copy of the pointer) until
    // it has unwound; it is told to stop first.
    m_rig->fetch.cancel();
    delete m_views;
}

YearFetch &YearFetchCommands::fetch() const
{
    return m_rig->fetch;
}

BatchFetch &YearFetchCommands::batch() const
{
    return m_rig->batch;
}

WebBrowser &YearFetchCommands::browser() const
{
    return m_rig->browser;
}

void YearFetchCommands::setClock(const WaitClock &clock)
{
    // The driver keeps a reference to this clock; only its scales change.
    m_rig->clock = clock;
}

// yearSelected is false when the panel has no checkbox for the year.
FetchRequest YearFetchCommands::requestFor(int year) const
{
    FetchRequest request;
    request.year = year;
    const QCheckBox *box = m_window.yearPanel()->yearBox(year);
    request.yearSelected = box && box->isChecked();
    request.afm = m_afmEdit->text();
    request.userName = m_portalUserEdit->text();
    request.password = m_portalPasswordEdit->text();
    request.accountant = m_accountantMode->isChecked();
    request.extraSeconds = m_extraWaitEdit->value();
    return request;
}

// busy is taken before run. If another fetch was already running, this call returns without
// touching the window, and the running fetch reports its own result. The pace is set only when
// nothing is running, so a fetch on its way keeps its pace. The grid is snapshotted before the run
// for the replaced-cells note and for the changes.
void YearFetchCommands::fetchYearClicked(int year)
{
    // The window may be destroyed while the fetch waits; the set-up stays until the
    // fetch has returned, and nothing of the window is touched afterwards.
    const std::shared_ptr<FetchRig> rig = m_rig;
    QPointer<YearFetchCommands> alive(this);
    const bool busy = rig->fetch.isRunning();
    if (!busy)
        rig->fetch.setPace(m_window.yearPanel()->fastPaceBox()->isChecked() ? FetchPace::Fast : FetchPace::Fixed);
    QElapsedTimer timer;
    timer.start();
    const QStringList before = ReplacedCells::yearTexts(m_window.worksheet().grid(), year);
    const GridCells beforeCells = GridCells::of(m_window.worksheet().grid());
    const FetchResult result = rig->fetch.run(requestFor(year));
    if (!alive || busy)
        return;
    const TextGrid &grid = m_window.worksheet().grid();
    // The replaced-cells note exists only for a year that reached its reading. Otherwise it is
    // emptied, so an older note is not repeated.
    m_replacedNote = result.reachedReading()
        ? ReplacedCells::note(grid, ReplacedCells::changedSince(grid, year, before))
        : QString();
    showStopControls(false);
    // Only a cancelled fetch hides the panel here. Other outcomes leave it to busyHidden.
    if (result.outcome == FetchOutcome::Cancelled)
        hideBusyPanel();
    showFetchedYear(year, result, timer.elapsed(), beforeCells);
}

// Returns empty changes when nothing was read. The earlier kept values are copied before keep
// overwrites them. The source decides which KeptE1Values source tag is stored.
YearChanges YearFetchCommands::keepValuesRead(int year, const FetchResult &result, const GridCells *before)
{
    if (!result.reachedReading())
        return YearChanges {};
    KeptE1Values &kept = m_window.keptValues();
    const std::optional<KeptE1Year> previous = kept.contains(year) ? std::optional(*kept.year(year)) : std::nullopt;
    kept.keep(year, result.values,
        result.source == E1Source::PrintPage ? KeptE1Values::PrintPageSource : KeptE1Values::AssessmentReportSource);
    return yearChanges(year, previous ? &*previous : nullptr, *kept.year(year), before, &m_window.worksheet().grid());
}

void YearFetchCommands::showFetchedYear(int year, const FetchResult &result, qint64 elapsedMs, const GridCells &before)
{
    // A refused fetch adds no status, because busyRefused has already shown its message.
    const YearChanges changes = keepValuesRead(year, result, &before);
    if (!changes.isEmpty())
        m_window.context().dialogs.showMessage(changesText(changes));
    if (result.reachedReading()) {
        QString status = QStringLiteral("Το έτος %1 αντλήθηκε (%2 δευτ.).").arg(year).arg(secondsText(elapsedMs))
            + takeMarriedNotes();
        if (!m_replacedNote.isEmpty())
            status += QLatin1Char(' ') + m_replacedNote;
        m_window.showStatus(status);
        highlightYear(*m_window.gridView(), year);
    } else if (result.outcome != FetchOutcome::Refused) {
        m_window.showStatus(result.reason);
    }
}

// A batch is refused while any fetch runs. Otherwise the ticked years, newest first, pass through
// BatchFetch::batchYears. If none are left, a message is shown and an empty result returned. The
// year panel marks each batch year Waiting and clears all others. The start time, counters and
// collected changes are reset before the run.
BatchResult YearFetchCommands::fetchSelectedYears()
{
    const std::shared_ptr<FetchRig> rig = m_rig;
    QPointer<YearFetchCommands> alive(this);
    if (rig->fetch.isRunning()) {
        emit rig->fetch.busyRefused(YearFetch::BusyMessage);
        return BatchResult {};
    }
    QList<int> ticked;
    for (int year = BuildYear::LastTaxYear; year >= BuildYear::FirstFetchYear; --year) {
        const QCheckBox *box = m_window.yearPanel()->yearBox(year);
        if (box && box->isChecked())
            ticked.append(year);
    }
    const QList<int> years = BatchFetch::batchYears(ticked);
    if (years.isEmpty()) {
        m_window.context().dialogs.showMessage(
            QStringLiteral("Δεν έχετε επιλέξει κανένα έτος από το %1 και μετά για άντληση στοιχείων.")
                .arg(BuildYear::FirstFetchYear));
        return BatchResult {};
    }
    YearPanel *panel = m_window.yearPanel();
    for (int year = BuildYear::LastTaxYear; year >= BuildYear::FirstFetchYear; --year)
        panel->setFetchState(year, years.contains(year) ? YearPanel::FetchState::Waiting : YearPanel::FetchState::None);

    rig->fetch.setPace(panel->fastPaceBox()->isChecked() ? FetchPace::Fast : FetchPace::Fixed);
    m_batchStartMs = QDateTime::currentMSecsSinceEpoch();
    m_batchIndex = 0;
    m_batchCount = int(years.size());
    m_batchChanges.clear();
    setBatchMode(true);
    m_clockTimer->start();
    // The batch gets the first year's request together with the whole list of years.
    const BatchResult result = rig->batch.run(requestFor(years.first()), years);
    if (!alive)
        return result;
    m_clockTimer->stop();
    setBatchMode(false);
    showStopControls(false);
    // Years the run did not try (after a Stop or a failed login) show nothing.
    for (const int year : years) {
        const bool tried = std::any_of(
            result.years.cbegin(), result.years.cend(), [year](const BatchYearResult &r) { return r.year == year; });
        if (!tried)
            panel->setFetchState(year, YearPanel::FetchState::None);
    }
    // When the login failed before any year was reached, all batch years are cleared. If the
    // failure is the busy message, or the request fails checkRequest, no status line or summary
    // follows.
    if (result.years.isEmpty() && result.notReached.isEmpty() && !result.loginFailure.isEmpty()) {
        for (const int year : years)
            panel->setFetchState(year, YearPanel::FetchState::None);
        if (result.loginFailure == YearFetch::BusyMessage
            || !YearFetch::checkRequest(requestFor(years.first())).isEmpty())
            return result;
    }
    m_window.showStatus(QStringLiteral("Αντλήθηκαν %1 από %2 έτη (%3 δευτ.).")
                            .arg(result.yearsRead().size())
                            .arg(years.size())
                            .arg(secondsText(result.elapsedMs))
        + takeMarriedNotes());
    // The summary, once the user is still there to read it.
    if (m_window.isVisible()) {
        // The summary gets the collected change lines only when some year changed against its
        // earlier reading.
        QString summary = result.summary();
        if (!m_batchChanges.isEmpty())
            summary += QStringLiteral("\n\nΆλλαξαν από την προηγούμενη ανάγνωση:\n")
                + m_batchChanges.join(QLatin1Char('\n'));
        m_window.context().dialogs.showMessage(summary);
    }
    return result;
}

// One note per year recorded since the last call, each after a space. The list is then cleared.
QString YearFetchCommands::takeMarriedNotes()
{
    QString notes;
    for (const int year : std::as_const(m_marriedYears))
        notes += QLatin1Char(' ') + marriedNote(year);
    m_marriedYears.clear();
    return notes;
}

void YearFetchCommands::stopBatch()
{
    m_rig->batch.stop();
}

// Stop and Escape end a batch when one runs, otherwise they cancel the single fetch.
void YearFetchCommands::stopFetch()
{
    if (m_rig->batch.isRunning())
        m_rig->batch.stop();
    else
        m_rig->fetch.cancel();
}

void YearFetchCommands::setBatchMode(bool on)
{
    m_progressLabel->setVisible(on);
    m_stopButton->setVisible(on);
    if (!on)
        m_progressLabel->clear();
}

// The Stop button and the Escape shortcut are switched together.
void YearFetchCommands::showStopControls(bool running)
{
    m_stopButton->setVisible(running);
    m_stopShortcut->setEnabled(running);
}

void YearFetchCommands::showBatchProgress()
{
    if (!m_progressLabel)
        return;
    // The elapsed time is in whole seconds, shown as minutes and two-digit seconds. For example,
    // 125 s gives "2:05".
    const qint64 elapsed = (QDateTime::currentMSecsSinceEpoch() - m_batchStartMs) / 1000;
    m_progressLabel->setText(QStringLiteral("έτος %1 από %2 · %3:%4")
                                 .arg(m_batchIndex)
                                 .arg(m_batchCount)
                                 .arg(elapsed / 60)
                                 .arg(elapsed % 60, 2, 10, QLatin1Char('0')));
}

void YearFetchCommands::hideBusyPanel()
{
    // Also during a fetch: it goes on, its step shown in the status line.
    if (m_busyPanel)
        m_busyPanel->hide();
}

bool YearFetchCommands::eventFilter(QObject *watched, QEvent *event)
{
    // The type first: while the panel is being destroyed its events still come, and
    // it may no longer be taken for a group box.
    if (event->type() == QEvent::MouseButtonRelease && watched == m_busyPanel)
        hideBusyPanel();
    // The event is only observed. It is always passed on to the base filter.
    return QObject::eventFilter(watched, event);
}

// Places the browser relative to the worksheet window while it is visible. Otherwise it uses the
// parent's top-level window, or the worksheet window itself when there is no parent. The screen
// falls back to the primary screen, and then to a fixed rectangle. placeBesideGrid gets the
// available area, the window's frame and the grid's global rectangle.
QRect YearFetchCommands::browserPlace(QSize wanted) const
{
    const QWidget *window = m_window.isVisible()
        ? static_cast<const QWidget *>(&m_window)
        : (m_window.parentWidget() ? m_window.parentWidget()->window() : &m_window);
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1366, 768);
    const QWidget *grid = m_window.gridView();
    const QRect gridRect(grid->mapToGlobal(QPoint(0, 0)), grid->size());
    return placeBesideGrid(available, window->frameGeometry(), gridRect, wanted);
}

void YearFetchCommands::placeBrowser()
{
    // The browser asks for 750×500 and placeBesideGrid fits it beside the grid.
    placeBrowserWindow(m_rig->browser, browserPlace(QSize(750, 500)));
}
