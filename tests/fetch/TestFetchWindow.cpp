// The fetch buttons of the worksheet window: the busy panel and its steps, yearCounter,
// a second fetch refused, the window closed or destroyed mid-fetch, the panel after a
// browser failure, and the password kept out of every log line.
#include "app/ui/WorksheetWindowCommands.h"
#include "support/FetchFixture.h"

#include "base/AppContext.h"
#include "base/UserSettings.h"
#include "portal/FetchPace.h"
#include "portal/browser/BatchFetch.h"
#include "portal/browser/BrowserWindow.h"
#include "portal/ui/YearFetchCommands.h"
#include "support/BrowserTestMain.h"
#include "support/ScopedWorkingDirectory.h"
#include "worksheet/ui/WorksheetGridView.h"
#include "worksheet/ui/WorksheetWindow.h"
#include "worksheet/ui/YearPanel.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

using namespace FetchFixture;

namespace {

// Every line the captured handler receives while passwordStaysOutOfTheLog runs, each as the
// category name, a space, then the text. That test clears the list before it installs the handler.
QStringList capturedLog;

// The message type is dropped and the category is kept, so a failing line shows where it was
// logged. A null category gives an empty prefix, so such a line starts with a space.
void captureMessage(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    capturedLog.append(QString::fromLatin1(context.category ? context.category : "") + QLatin1Char(' ') + message);
}

} // namespace

// initTestCase builds the members once and every test shares them. init resets the user settings,
// the collected dialog messages and the portal before each test function and each data row.
class TestFetchWindow : public QObject
{
    Q_OBJECT

private:
    // Every test is served by this portal. Tests switch faults and slow pages on it, and init puts
    // it back through resetPortal, so one test's fault does not reach the next.
    LocalPortal m_portal;
    // Collects the messages the code shows and hands out answers queued with queueAnswer, so tests
    // check the messages list instead of real boxes.
    std::unique_ptr<QueuedDialogs> m_dialogs;
    // Each window is built from this context. Members are destroyed in reverse order of
    // declaration, so the context goes before the dialogs it was built from.
    std::unique_ptr<AppContext> m_context;
    // The settings file of the pace lands here, away from the build folder.
    std::unique_ptr<ScopedWorkingDirectory> m_folder;

    // The three fields are filled and the clock is replaced before the window is shown, so the
    // fetch waits on the test's clock. The caller owns the result, and the window is destroyed
    // when the returned pointer goes out of scope.
    std::unique_ptr<WorksheetWindow> openWindow(const SampleTaxpayer &taxpayer)
    {
        auto window = std::make_unique<WorksheetWindow>(*m_context);
        // commandsOf finds the commands as a child of the window. They are attached before
        // setClock below uses commandsOf, because findChild returns null while there is no such
        // child.
        attachWorksheetCommands(*window);
        window->findChild<QLineEdit *>(QStringLiteral("afmEdit"))->setText(taxpayer.afm);
        window->findChild<QLineEdit *>(QStringLiteral("portalUserEdit"))->setText(taxpayer.username);
        window->findChild<QLineEdit *>(QStringLiteral("portalPasswordEdit"))->setText(taxpayer.password);
        // WaitClock is given 0.05 and 1.0 here.
        commandsOf(*window)->setClock(WaitClock(0.05, 1.0));
        // If exposure times out, the window is returned without the settling wait.
        // singleFetchStops shows the window again and makes exposure a checked condition there.
        window->show();
        // Settled where the desktop puts it (maximized), as a window is by the time a
        // user clicks in it.
        if (QTest::qWaitForWindowExposed(window.get()))
            QTest::qWait(100);
        return window;
    }

    static YearFetchCommands *commandsOf(const WorksheetWindow &window)
    {
        // findChild returns the first matching descendant or null. Every test dereferences the
        // result directly.
        return window.findChild<YearFetchCommands *>();
    }
    static QGroupBox *busyPanel(const WorksheetWindow &window)
    {
        return window.findChild<QGroupBox *>(QStringLiteral("busyPanel"));
    }
    static QString statusText(const WorksheetWindow &window)
    {
        return window.findChild<QLabel *>(QStringLiteral("statusLine"))->text();
    }
    // Reads the grid text at the year's taxpayer column and the given row. An empty result is what
    // the tests take as nothing written for that year.
    static QString cell(const WorksheetWindow &window, int year, int row)
    {
        return window.worksheet().grid().cell(taxpayerColumn(year), row);
    }

private slots:
    // The order matters. The scoped folder comes first so the settings path below points into it.
    // The portal must start before its hosts are read. The dialogs are built before the context
    // that is made from them.
    void initTestCase()
    {
        m_folder = std::make_unique<ScopedWorkingDirectory>();
        QVERIFY(m_folder->isValid());
        // The user's own settings stay untouched.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QDir::currentPath());
        QVERIFY(m_portal.start());
        m_dialogs = std::make_unique<QueuedDialogs>();
        m_context = std::make_unique<AppContext>(*m_dialogs, hostsOf(m_portal));
        m_context->popups = PopupAllowList::forPortal(m_context->hosts);
    }

    void init()
    {
        // Clearing the settings means the fast-pace box starts unticked in every test;
        // fastPaceIsRemembered checks this.
        UserSettings::open()->clear();
        m_dialogs->messages.clear();
        FetchFixture::resetPortal(m_portal);
    }

    void buttonFetchesTheYear_data()
    {
        QTest::addColumn<int>("year");
        QTest::newRow("print page") << 2010;
        QTest::newRow("report") << 2016;
    }

    void buttonFetchesTheYear()
    {
        QFETCH(int, year);
        const SampleTaxpayer taxpayer = sample(0);
        auto window = openWindow(taxpayer);
        QGroupBox *panel = busyPanel(*window);
        auto *step = window->findChild<QLabel *>(QStringLiteral("fetchStepLabel"));
        QVERIFY(panel->isHidden());

        // Each step's label text gets " (hidden)" appended if the panel is hidden at that moment.
        // The expected list has no suffix, so the panel must be visible at every step.
        QStringList seen;
        connect(&commandsOf(*window)->fetch(), &YearFetch::stepChanged, this,
            [&] { seen.append(step->text() + (panel->isHidden() ? QStringLiteral(" (hidden)") : QString())); });
        // Each browser window with the grid's place on screen at that moment.
        const auto gridOnScreen
            = [&] { return QRect(window->gridView()->mapToGlobal(QPoint(0, 0)), window->gridView()->size()); };
        // Pairs of a browser window's geometry and the grid's place on screen at that same moment.
        QList<std::pair<QRect, QRect>> placed;
        connect(&commandsOf(*window)->fetch(), &YearFetch::stepChanged, this, [&](FetchStep now) {
            if (now == FetchStep::YearPage && commandsOf(*window)->browser().instance())
                placed.append({ commandsOf(*window)->browser().instance()->geometry(), gridOnScreen() });
            if (now == FetchStep::Reading) {
                for (BrowserWindow *shown : commandsOf(*window)->browser().windows()) {
                    if (shown->isPopup())
                        placed.append({ shown->geometry(), gridOnScreen() });
                }
            }
        });
        // The checks that follow expect the whole fetch, logout included, to have finished by the
        // time click returns.
        window->yearPanel()->fetchButton(year)->click();

        QVERIFY2(m_dialogs->messages.isEmpty(), qPrintable(m_dialogs->messages.join(QLatin1Char('\n'))));
        QVERIFY(panel->isHidden());
        // For 2010 the expected list is Login, YearPage, PrintPage, Reading, Logout, Computing.
        // For 2016 the third step is Report instead.
        QStringList expected { YearFetch::stepText(FetchStep::Login, year),
            YearFetch::stepText(FetchStep::YearPage, year) };
        expected << YearFetch::stepText(year >= 2014 ? FetchStep::Report : FetchStep::PrintPage, year)
                 << YearFetch::stepText(FetchStep::Reading, year) << YearFetch::stepText(FetchStep::Logout, year)
                 << YearFetch::stepText(FetchStep::Computing, year);
        QVERIFY2(seen == expected, qPrintable(seen.join(QLatin1Char('|'))));
        // The browser's windows (the instance, then the print page or the report)
        // stand beside the grid, never over it.
        QCOMPARE(placed.size(), 2);
        // Each recorded window must have a valid rect that does not intersect the grid. On
        // failure, the message prints both rects as x,y width x height.
        for (const auto &[shown, grid] : std::as_const(placed)) {
            QVERIFY(shown.isValid());
            QVERIFY2(!shown.intersects(grid),
                qPrintable(QStringLiteral("%1,%2 %3x%4 over %5,%6 %7x%8")
                               .arg(shown.x())
                               .arg(shown.y())
                               .arg(shown.width())
                               .arg(shown.height())
                               .arg(grid.x())
                               .arg(grid.y())
                               .arg(grid.width())
                               .arg(grid.height())));
        }
        // The counter reads "ΟΚ" only for years from 2014, so the 2010 row expects an empty text.
        QCOMPARE(window->yearPanel()->counter()->text(), year >= 2014 ? QStringLiteral("ΟΚ") : QString());

        // The expected worksheet is built from the sample's return for that year. firstDifference
        // is empty when the two grids match and otherwise describes the first cell that differs.
        const auto worksheet = expectedWorksheet(*m_dialogs, taxpayer.returns.value(year), year);
        const QString difference = firstDifference(window->worksheet().grid(), worksheet->grid());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));

        // The year is shown, its columns tinted for a moment, the status line says so,
        // and every window of the fetch is closed.
        QVERIFY(statusText(*window).startsWith(QStringLiteral("Το έτος %1 αντλήθηκε").arg(year)));
        QVERIFY(window->findChild<QWidget *>(QStringLiteral("yearHighlight")));
        // The fetched year's taxed-income cell must lie inside the view's rect, which means the
        // view has scrolled to bring that year into sight.
        const QRect yearCell
            = window->gridView()->cellRectInView(taxpayerColumn(year), WorksheetLayout::TaxedIncomeRow);
        QVERIFY(window->gridView()->rect().contains(yearCell));
        // QTRY_VERIFY polls until its timeout, because the fetch's windows may close after click
        // has returned.
        QTRY_VERIFY(commandsOf(*window)->browser().windows().isEmpty());
    }

    // What a login that failed saw is said in the status line, without a box.
    void failedLoginIsToldInTheStatusLine()
    {
        // With no login button on the form, the expected status is LoginFailedMessage with the
        // reason put in as its argument. The test also expects no message box.
        m_portal.setFault(PortalFault::NoLoginButton);
        auto window = openWindow(sample(0));
        window->yearPanel()->fetchButton(2010)->click();
        QVERIFY(m_dialogs->messages.isEmpty());
        QCOMPARE(statusText(*window),
            YearFetch::LoginFailedMessage.arg(QStringLiteral("η φόρμα σύνδεσης δεν έχει κουμπί σύνδεσης")));
        QTRY_VERIFY(commandsOf(*window)->browser().windows().isEmpty());
    }

    // The batch button: the ticked years newest first, each year's state beside its
    // box, "έτος N από M" and Stop in the busy panel while it runs, then the summary.
    void batchButtonFetchesTheTickedYears()
    {
        const SampleTaxpayer taxpayer = sample(0);
        auto window = openWindow(taxpayer);
        // With 2022 selected onward, the fetched years are 2025 to 2022, as runningSeen shows, and
        // 2021 stays in the None state.
        window->worksheet().selectYearsFrom(2022);
        YearPanel *panel = window->yearPanel();
        panel->fastPaceBox()->setChecked(true);
        YearFetchCommands *commands = commandsOf(*window);
        QStringList progress;
        bool stopShown = false;
        QList<int> runningSeen;
        // Runs at the start of each batch year. processEvents lets pending events run first, so
        // the progress label, the Stop button and the year's state reflect the year that has just
        // begun.
        connect(&commands->batch(), &BatchFetch::yearStarted, this, [&](int year) {
            QCoreApplication::processEvents();
            progress << commands->batchProgressLabel()->text();
            stopShown = commands->stopButton()->isVisible();
            if (panel->fetchState(year) == YearPanel::FetchState::Running)
                runningSeen << year;
        });
        panel->batchFetchButton()->click();

        // Newest first, and each year was already in the Running state when its yearStarted
        // arrived.
        QCOMPARE(runningSeen, (QList<int> { 2025, 2024, 2023, 2022 }));
        QCOMPARE(progress.size(), 4);
        QVERIFY2(progress.first().startsWith(QStringLiteral("έτος 1 από 4")), qPrintable(progress.first()));
        QVERIFY(progress.last().startsWith(QStringLiteral("έτος 4 από 4")));
        QVERIFY(stopShown);
        QVERIFY(!commands->stopButton()->isVisible());
        for (const int year : { 2025, 2024, 2023, 2022 }) {
            QCOMPARE(int(panel->fetchState(year)), int(YearPanel::FetchState::Read));
            QVERIFY(!cell(*window, year, WorksheetLayout::TaxedIncomeRow).isEmpty());
        }
        QCOMPARE(int(panel->fetchState(2021)), int(YearPanel::FetchState::None));
        // Exactly one message box is expected: the batch summary, which names the four years.
        QCOMPARE(m_dialogs->messages.size(), 1);
        QVERIFY2(m_dialogs->messages.first().contains(QStringLiteral("2025, 2024, 2023, 2022")),
            qPrintable(m_dialogs->messages.first()));
        QVERIFY(statusText(*window).startsWith(QStringLiteral("Αντλήθηκαν 4 από 4 έτη")));
        // One login serves the whole batch of four years.
        QCOMPARE(m_portal.state().loginAttempts().size(), 1);
        QTRY_VERIFY(commands->browser().windows().isEmpty());
    }

    // A single year's fetch stops with «Διακοπή» on the busy panel or with Escape:
    // nothing is written, the panel goes and the status line says so.
    void singleFetchStops_data()
    {
        // false clicks the Stop button and true presses Escape. In both cases the stop is sent 50
        // after YearPage starts, on a page slowed by 1500.
        QTest::addColumn<bool>("escape");
        QTest::newRow("Διακοπή") << false;
        QTest::newRow("Escape") << true;
    }

    void singleFetchStops()
    {
        QFETCH(bool, escape);
        auto window = openWindow(sample(0));
        // Exposure is a checked condition here, not just tolerated as in openWindow, before Escape
        // is sent to the window.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        YearFetchCommands *commands = commandsOf(*window);
        // The 2010 year page is slowed so the stop arrives while the fetch still waits for it.
        m_portal.setSlowPage(QStringLiteral("year2010"), 1500);
        bool stopShown = false;
        connect(&commands->fetch(), &YearFetch::stepChanged, this, [&](FetchStep now) {
            // Acts only on the first YearPage. stopShown also serves as the flag that the stop has
            // been scheduled.
            if (now != FetchStep::YearPage || stopShown)
                return;
            stopShown = commands->stopButton()->isVisible();
            if (escape)
                QTimer::singleShot(50, this, [&] { QTest::keyClick(window.get(), Qt::Key_Escape); });
            else
                QTimer::singleShot(50, commands->stopButton(), &QPushButton::click);
        });
        window->yearPanel()->fetchButton(2010)->click();
        QVERIFY(stopShown);
        QVERIFY(!commands->fetch().isRunning());
        QVERIFY(busyPanel(*window)->isHidden());
        QVERIFY(!commands->stopButton()->isVisible());
        QCOMPARE(statusText(*window), YearFetch::CancelledMessage);
        QVERIFY(cell(*window, 2010, WorksheetLayout::TaxedIncomeRow).isEmpty());
        // Stopping by Escape cancels the fetch but leaves the window open.
        QVERIFY(window->isVisible());
    }

    // A failed year shows why in its tooltip; Stop keeps what was read.
    void batchFailureAndStopInTheWindow()
    {
        const SampleTaxpayer taxpayer = sample(0);
        QVERIFY(m_portal.state().removeReturn(taxpayer.afm, 2024));
        auto window = openWindow(taxpayer);
        YearFetchCommands *commands = commandsOf(*window);
        YearPanel *panel = window->yearPanel();
        panel->fastPaceBox()->setChecked(true);
        window->worksheet().selectYearsFrom(2022);
        // Stop is clicked 50 after 2023 starts, while its slowed page is loading. 2023 therefore
        // ends in the None state, not Failed, and 2022 never starts.
        connect(&commands->batch(), &BatchFetch::yearStarted, this, [&](int year) {
            if (year == 2023)
                QTimer::singleShot(50, commands->stopButton(), &QPushButton::click);
        });
        m_portal.setSlowPage(QStringLiteral("year2023"), 1000);
        panel->batchFetchButton()->click();

        // The states are 2025 Read, 2024 Failed, and 2023 and 2022 None. Only 2025's cell is
        // filled.
        QCOMPARE(int(panel->fetchState(2025)), int(YearPanel::FetchState::Read));
        QCOMPARE(int(panel->fetchState(2024)), int(YearPanel::FetchState::Failed));
        QVERIFY(panel->fetchStateDetail(2024).contains(QStringLiteral("PB_EKKATH_PDF")));
        QCOMPARE(int(panel->fetchState(2023)), int(YearPanel::FetchState::None));
        QCOMPARE(int(panel->fetchState(2022)), int(YearPanel::FetchState::None));
        QVERIFY(!cell(*window, 2025, WorksheetLayout::TaxedIncomeRow).isEmpty());
        QVERIFY(cell(*window, 2023, WorksheetLayout::TaxedIncomeRow).isEmpty());
        // The single summary message lists the years left unfetched, "2023, 2022".
        QCOMPARE(m_dialogs->messages.size(), 1);
        QVERIFY2(m_dialogs->messages.first().contains(QStringLiteral("2023, 2022")),
            qPrintable(m_dialogs->messages.first()));
        QTRY_VERIFY(commands->browser().windows().isEmpty());
        QVERIFY(!commands->fetch().isRunning());
    }

    // The pace setting is remembered with the user's settings.
    void fastPaceIsRemembered()
    {
        {
            // The window lives only in this inner scope. By the closing brace it is destroyed and
            // the ticked pace has been stored, so FetchPaces::load reads it back as Fast.
            auto window = openWindow(sample(0));
            QVERIFY(!window->yearPanel()->fastPaceBox()->isChecked());
            window->yearPanel()->fastPaceBox()->setChecked(true);
        }
        QCOMPARE(int(FetchPaces::load()), int(FetchPace::Fast));
        // A new window reads the stored pace, so its box opens ticked.
        auto again = openWindow(sample(0));
        QVERIFY(again->yearPanel()->fastPaceBox()->isChecked());
    }

    // The worksheet window after a fetch, on a 1366 x 768 desktop.
    void screenshotAfterAFetch()
    {
        // The window is taken out of its maximized state and set to 1366 x 768 before fetching
        // 2016.
        auto window = openWindow(sample(0));
        window->setWindowState(Qt::WindowNoState);
        window->resize(1366, 768);
        window->yearPanel()->fetchButton(2016)->click();
        QVERIFY(!cell(*window, 2016, WorksheetLayout::TaxedIncomeRow).isEmpty());
        // After pending events run, the size must still be 1366 x 768, so the fetch did not resize
        // the window before the grab.
        QCoreApplication::processEvents();
        QCOMPARE(window->size(), QSize(1366, 768));
        // The image is saved next to the test executable, and its path is logged with qInfo.
        const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/worksheet-window-fetched.png");
        QVERIFY(window->grab().save(path));
        qInfo("Screenshot: %s", qPrintable(path));
    }

    void fieldsMakeTheRequest()
    {
        // Uses sample(1) so the request fields differ from the sample(0) default of the other
        // tests.
        auto window = openWindow(sample(1));
        window->findChild<QCheckBox *>(QStringLiteral("accountantMode"))->setChecked(true);
        // The text "25" in extraWaitEdit comes out as extraSeconds 25 in the request.
        window->findChild<QLineEdit *>(QStringLiteral("extraWaitEdit"))->setText(QStringLiteral("25"));
        // Queued before the click, because the question is asked during it. Answering yes unticks
        // 2012, so its request has yearSelected false while 2013 stays selected.
        m_dialogs->queueAnswer(true); // the question before a year is removed
        window->yearPanel()->yearBox(2012)->click();
        const FetchRequest request = commandsOf(*window)->requestFor(2012);
        QCOMPARE(request.afm, sample(1).afm);
        QCOMPARE(request.userName, sample(1).username);
        QCOMPARE(request.password, sample(1).password);
        QVERIFY(request.accountant);
        QCOMPARE(request.extraSeconds, 25);
        QVERIFY(!request.yearSelected);
        QVERIFY(commandsOf(*window)->requestFor(2013).yearSelected);
    }

    void uncheckedYearOnlyShowsTheMessage()
    {
        // After 2010 is unticked, its fetch button only shows YearNotSelectedMessage. No browser
        // window opens and the portal gets no request at all.
        auto window = openWindow(sample(0));
        m_dialogs->queueAnswer(true); // the question before a year is removed
        window->yearPanel()->yearBox(2010)->click();
        QVERIFY(!window->yearPanel()->yearBox(2010)->isChecked());
        window->yearPanel()->fetchButton(2010)->click();
        QCOMPARE(m_dialogs->messages, QStringList { YearFetch::YearNotSelectedMessage });
        QVERIFY(commandsOf(*window)->browser().windows().isEmpty());
        QVERIFY(m_portal.state().requests().isEmpty());
    }

    // Said in the status line and the busy panel: a box would hold up the running fetch.
    void secondButtonIsRefusedWhileAFetchRuns()
    {
        auto window = openWindow(sample(0));
        QString stepShown;
        QString statusShown;
        // The 2011 button is clicked from inside the 2010 fetch at YearPage. The step label and
        // status line must both read BusyMessage, with no box. 2010 then completes and 2011 stays
        // empty.
        connect(&commandsOf(*window)->fetch(), &YearFetch::stepChanged, this, [&](FetchStep now) {
            if (now == FetchStep::YearPage) {
                window->yearPanel()->fetchButton(2011)->click();
                stepShown = window->findChild<QLabel *>(QStringLiteral("fetchStepLabel"))->text();
                statusShown = statusText(*window);
            }
        });
        window->yearPanel()->fetchButton(2010)->click();
        QVERIFY(m_dialogs->messages.isEmpty());
        QCOMPARE(stepShown, YearFetch::BusyMessage);
        QCOMPARE(statusShown, YearFetch::BusyMessage);
        QVERIFY(!cell(*window, 2010, WorksheetLayout::TaxedIncomeRow).isEmpty());
        QVERIFY(cell(*window, 2011, WorksheetLayout::TaxedIncomeRow).isEmpty());
    }

    void closingTheWindowCancelsTheFetch()
    {
        // The print page is slowed so the close, 100 after PrintPage starts, lands while that page
        // is loading.
        m_portal.setSlowPage(QStringLiteral("print=E1"), 1500);
        auto window = openWindow(sample(0));
        connect(&commandsOf(*window)->fetch(), &YearFetch::stepChanged, this, [&](FetchStep now) {
            if (now == FetchStep::PrintPage)
                QTimer::singleShot(100, window.get(), &QWidget::close);
        });
        window->yearPanel()->fetchButton(2010)->click();
        // Closing only hides the window, so commandsOf and cell still work on it below. The fetch
        // has stopped, nothing was written and no box was shown.
        QVERIFY(window->isHidden());
        QVERIFY(m_dialogs->messages.isEmpty());
        QVERIFY(!commandsOf(*window)->fetch().isRunning());
        QVERIFY(cell(*window, 2010, WorksheetLayout::TaxedIncomeRow).isEmpty());
        QTRY_VERIFY(commandsOf(*window)->browser().windows().isEmpty());
    }

    // Destroyed while the fetch waits: the fetch unwinds without touching the window.
    void destroyingTheWindowMidFetch()
    {
        m_portal.setSlowPage(QStringLiteral("print=E1"), 1500);
        // Ownership leaves the unique_ptr and passes to the timer lambda that deletes the window.
        // The QPointer becomes null once that happens.
        auto *window = openWindow(sample(0)).release();
        QPointer<WorksheetWindow> guard(window);
        // The connection's context is the test object, and the lambda holds only the raw pointer,
        // which the lambda itself deletes.
        connect(&commandsOf(*window)->fetch(), &YearFetch::stepChanged, this, [window](FetchStep now) {
            if (now == FetchStep::PrintPage)
                QTimer::singleShot(100, [window] { delete window; });
        });
        window->yearPanel()->fetchButton(2010)->click();
        // When click returns the window is already destroyed, and no message box came from the
        // unwinding fetch.
        QVERIFY(guard.isNull());
        QVERIFY(m_dialogs->messages.isEmpty());
        // The portal is still served and a new window fetches as usual.
        m_portal.state().clearSlowPages();
        auto next = openWindow(sample(0));
        next->yearPanel()->fetchButton(2010)->click();
        QVERIFY(!cell(*next, 2010, WorksheetLayout::TaxedIncomeRow).isEmpty());
    }

    void busyPanelStaysAfterABrowserFailureUntilClicked()
    {
        auto window = openWindow(sample(0));
        // A script limit of 1 makes a browser call fail. The test expects one message box and a
        // panel that stays shown.
        commandsOf(*window)->browser().setScriptLimitMs(1);
        window->yearPanel()->fetchButton(2010)->click();
        QCOMPARE(m_dialogs->messages.size(), 1);
        QGroupBox *panel = busyPanel(*window);
        QVERIFY(!panel->isHidden());
        // A click on the panel's centre is what hides it.
        QTest::mouseClick(panel, Qt::LeftButton);
        QVERIFY(panel->isHidden());
    }

    // A click hides the busy panel at any time; the fetch goes on, its step shown in
    // the status line along the window's bottom.
    void busyPanelClickedAwayDuringAFetch()
    {
        const int year = 2010;
        auto window = openWindow(sample(0));
        QGroupBox *panel = busyPanel(*window);
        auto *status = window->statusLine();
        QVERIFY(status);
        QStringList seen;
        // The click happens inside the YearPage handler, before that step's text is appended. So
        // YearPage and every later step carry " (hidden)", and only Login does not.
        connect(&commandsOf(*window)->fetch(), &YearFetch::stepChanged, this, [&](FetchStep now) {
            if (now == FetchStep::YearPage)
                QTest::mouseClick(panel, Qt::LeftButton);
            seen.append(status->text() + (panel->isHidden() ? QStringLiteral(" (hidden)") : QString()));
        });
        window->yearPanel()->fetchButton(year)->click();

        QVERIFY2(m_dialogs->messages.isEmpty(), qPrintable(m_dialogs->messages.join(QLatin1Char('\n'))));
        const QString hidden = QStringLiteral(" (hidden)");
        QCOMPARE(seen,
            (QStringList { YearFetch::stepText(FetchStep::Login, year),
                YearFetch::stepText(FetchStep::YearPage, year) + hidden,
                YearFetch::stepText(FetchStep::PrintPage, year) + hidden,
                YearFetch::stepText(FetchStep::Reading, year) + hidden,
                YearFetch::stepText(FetchStep::Logout, year) + hidden,
                YearFetch::stepText(FetchStep::Computing, year) + hidden }));
        QVERIFY(panel->isHidden());
        // At the end the status line tells how the fetch went.
        QVERIFY2(
            status->text().startsWith(QStringLiteral("Το έτος %1 αντλήθηκε").arg(year)), qPrintable(status->text()));
        QVERIFY(!cell(*window, year, WorksheetLayout::TaxedIncomeRow).isEmpty());
    }

    // Neither a log line (every category switched on) nor a message holds the password,
    // whether the fetch succeeds, the login fails or a browser call fails.
    void passwordStaysOutOfTheLog()
    {
        // The password includes non-ASCII letters. It is set both in the portal's taxpayers and in
        // the window's password field.
        const QString password = QStringLiteral("Kx-7731-ΣΩ-secret");
        QList<SampleTaxpayer> taxpayers = SampleTaxpayers::all();
        taxpayers[0].password = password;
        m_portal.state().setTaxpayers(taxpayers);

        capturedLog.clear();
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
        {
            // The window is destroyed inside the capture scope, so lines logged during its
            // teardown are checked too.
            auto window = openWindow(taxpayers[0]);
            window->yearPanel()->fetchButton(2016)->click();
            QVERIFY(!cell(*window, 2016, WorksheetLayout::TaxedIncomeRow).isEmpty());
            // Three fetches run: one succeeds, one has its password rejected, and one hits the
            // script limit. The fault is switched off with false before the third fetch.
            m_portal.setFault(PortalFault::RejectPassword);
            window->yearPanel()->fetchButton(2014)->click();
            m_portal.setFault(PortalFault::RejectPassword, false);
            commandsOf(*window)->browser().setScriptLimitMs(1);
            window->yearPanel()->fetchButton(2013)->click();
        }
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());

        // Both lists must be non-empty, so the password checks below are not passing on nothing.
        QVERIFY(!capturedLog.isEmpty());
        for (const QString &line : std::as_const(capturedLog))
            QVERIFY2(!line.contains(password), qPrintable(line));
        QVERIFY(!m_dialogs->messages.isEmpty());
        for (const QString &message : std::as_const(m_dialogs->messages))
            QVERIFY2(!message.contains(password), qPrintable(message));
    }
};

KEROVAN_BROWSER_TEST_MAIN(TestFetchWindow)
#include "TestFetchWindow.moc"
