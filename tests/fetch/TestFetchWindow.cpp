// The fetch buttons of the worksheet window: the busy panel and its steps, yearCounter,
// a second fetch refused, the window closed or destroyed mid-fetch, the panel after a
// browser failure, and the password kept out of every log line.
#include "app/ui/WorksheetWindowCommands.h"
#include "FetchFixture.h"

#include "app/AppContext.h"
#include "portal/browser/BrowserWindow.h"
#include "portal/ui/YearFetchCommands.h"
#include "support/BrowserTestMain.h"
#include "worksheet/ui/WorksheetWindow.h"
#include "worksheet/ui/YearPanel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using namespace FetchFixture;

namespace {

QStringList capturedLog;

void captureMessage(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    capturedLog.append(QString::fromLatin1(context.category ? context.category : "") + QLatin1Char(' ') + message);
}

} // namespace

class TestFetchWindow : public QObject
{
    Q_OBJECT

private:
    LocalPortal m_portal;
    std::unique_ptr<QueuedDialogs> m_dialogs;
    std::unique_ptr<AppContext> m_context;

    std::unique_ptr<WorksheetWindow> openWindow(const SampleTaxpayer &taxpayer)
    {
        auto window = std::make_unique<WorksheetWindow>(*m_context);
        attachWorksheetCommands(*window);
        window->findChild<QLineEdit *>(QStringLiteral("afmEdit"))->setText(taxpayer.afm);
        window->findChild<QLineEdit *>(QStringLiteral("portalUserEdit"))->setText(taxpayer.username);
        window->findChild<QLineEdit *>(QStringLiteral("portalPasswordEdit"))->setText(taxpayer.password);
        commandsOf(*window)->setClock(WaitClock(0.05, 1.0));
        window->show();
        return window;
    }

    static YearFetchCommands *commandsOf(const WorksheetWindow &window) { return window.findChild<YearFetchCommands *>(); }
    static QGroupBox *busyPanel(const WorksheetWindow &window) { return window.findChild<QGroupBox *>(QStringLiteral("busyPanel")); }
    static QString cell(const WorksheetWindow &window, int year, int row)
    {
        return window.worksheet().grid().cell(taxpayerColumn(year), row);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_portal.start());
        m_dialogs = std::make_unique<QueuedDialogs>();
        m_context = std::make_unique<AppContext>(*m_dialogs, hostsOf(m_portal));
        m_context->popups = PopupAllowList::forPortal(m_context->hosts);
    }

    void init()
    {
        m_dialogs->messages.clear();
        m_portal.state().clearFaults();
        m_portal.state().clearSlowPages();
        m_portal.state().closeAllSessions();
        m_portal.state().clearLog();
        m_portal.state().setTaxpayers(SampleTaxpayers::all());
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

        QStringList seen;
        connect(&commandsOf(*window)->fetch(), &YearFetch::stepChanged, this, [&] {
            seen.append(step->text() + (panel->isHidden() ? QStringLiteral(" (hidden)") : QString()));
        });
        QSize placed;
        connect(&commandsOf(*window)->fetch(), &YearFetch::stepChanged, this, [&](FetchStep now) {
            if (now == FetchStep::YearPage && commandsOf(*window)->browser().instance())
                placed = commandsOf(*window)->browser().instance()->geometry().size();
        });
        window->yearPanel()->fetchButton(year)->click();

        QVERIFY2(m_dialogs->messages.isEmpty(), qPrintable(m_dialogs->messages.join(QLatin1Char('\n'))));
        QVERIFY(panel->isHidden());
        QStringList expected{YearFetch::stepText(FetchStep::Login, year), YearFetch::stepText(FetchStep::YearPage, year)};
        if (year >= 2014)
            expected << YearFetch::stepText(FetchStep::Report, year) << YearFetch::stepText(FetchStep::Reading, year)
                     << YearFetch::stepText(FetchStep::Logout, year);
        else
            expected << YearFetch::stepText(FetchStep::PrintPage, year) << YearFetch::stepText(FetchStep::Reading, year);
        expected << YearFetch::stepText(FetchStep::Computing, year);
        QCOMPARE(seen, expected);
        QCOMPARE(placed, QSize(750, 500));
        QCOMPARE(window->yearPanel()->counter()->text(), year >= 2014 ? QStringLiteral("ΟΚ") : QString());

        const auto worksheet = expectedWorksheet(*m_dialogs, taxpayer.returns.value(year), year);
        const QString difference = firstDifference(window->worksheet().grid(), worksheet->grid());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void fieldsMakeTheRequest()
    {
        auto window = openWindow(sample(1));
        window->findChild<QCheckBox *>(QStringLiteral("accountantMode"))->setChecked(true);
        window->findChild<QLineEdit *>(QStringLiteral("extraWaitEdit"))->setText(QStringLiteral("25"));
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
        auto window = openWindow(sample(0));
        m_dialogs->queueAnswer(true); // the question before a year is removed
        window->yearPanel()->yearBox(2010)->click();
        QVERIFY(!window->yearPanel()->yearBox(2010)->isChecked());
        window->yearPanel()->fetchButton(2010)->click();
        QCOMPARE(m_dialogs->messages, QStringList{YearFetch::YearNotSelectedMessage});
        QVERIFY(commandsOf(*window)->browser().windows().isEmpty());
        QVERIFY(m_portal.state().requests().isEmpty());
    }

    void secondButtonIsRefusedWhileAFetchRuns()
    {
        auto window = openWindow(sample(0));
        connect(&commandsOf(*window)->fetch(), &YearFetch::stepChanged, this, [&](FetchStep now) {
            if (now == FetchStep::YearPage)
                window->yearPanel()->fetchButton(2011)->click();
        });
        window->yearPanel()->fetchButton(2010)->click();
        QCOMPARE(m_dialogs->messages, QStringList{YearFetch::BusyMessage});
        QVERIFY(!cell(*window, 2010, WorksheetLayout::TaxedIncomeRow).isEmpty());
        QVERIFY(cell(*window, 2011, WorksheetLayout::TaxedIncomeRow).isEmpty());
    }

    void closingTheWindowCancelsTheFetch()
    {
        m_portal.setSlowPage(QStringLiteral("print=E1"), 1500);
        auto window = openWindow(sample(0));
        connect(&commandsOf(*window)->fetch(), &YearFetch::stepChanged, this, [&](FetchStep now) {
            if (now == FetchStep::PrintPage)
                QTimer::singleShot(100, window.get(), &QWidget::close);
        });
        window->yearPanel()->fetchButton(2010)->click();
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
        auto *window = openWindow(sample(0)).release();
        QPointer<WorksheetWindow> guard(window);
        connect(&commandsOf(*window)->fetch(), &YearFetch::stepChanged, this, [window](FetchStep now) {
            if (now == FetchStep::PrintPage)
                QTimer::singleShot(100, [window] { delete window; });
        });
        window->yearPanel()->fetchButton(2010)->click();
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
        commandsOf(*window)->browser().setScriptLimitMs(1);
        window->yearPanel()->fetchButton(2010)->click();
        QCOMPARE(m_dialogs->messages.size(), 1);
        QGroupBox *panel = busyPanel(*window);
        QVERIFY(!panel->isHidden());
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
        auto *status = window->findChild<QLabel *>(QStringLiteral("fetchStatusLabel"));
        QVERIFY(status);
        QStringList seen;
        connect(&commandsOf(*window)->fetch(), &YearFetch::stepChanged, this, [&](FetchStep now) {
            if (now == FetchStep::YearPage)
                QTest::mouseClick(panel, Qt::LeftButton);
            seen.append(status->text() + (panel->isHidden() ? QStringLiteral(" (hidden)") : QString()));
        });
        window->yearPanel()->fetchButton(year)->click();

        QVERIFY2(m_dialogs->messages.isEmpty(), qPrintable(m_dialogs->messages.join(QLatin1Char('\n'))));
        const QString hidden = QStringLiteral(" (hidden)");
        QCOMPARE(seen, (QStringList{YearFetch::stepText(FetchStep::Login, year),
                                    YearFetch::stepText(FetchStep::YearPage, year) + hidden,
                                    YearFetch::stepText(FetchStep::PrintPage, year) + hidden,
                                    YearFetch::stepText(FetchStep::Reading, year) + hidden,
                                    YearFetch::stepText(FetchStep::Computing, year) + hidden}));
        QVERIFY(panel->isHidden());
        QVERIFY(status->text().isEmpty());
        QVERIFY(!cell(*window, year, WorksheetLayout::TaxedIncomeRow).isEmpty());
    }

    // Neither a log line (every category switched on) nor a message holds the password,
    // whether the fetch succeeds, the login fails or a browser call fails.
    void passwordStaysOutOfTheLog()
    {
        const QString password = QStringLiteral("Kx-7731-ΣΩ-secret");
        QList<SampleTaxpayer> taxpayers = SampleTaxpayers::all();
        taxpayers[0].password = password;
        m_portal.state().setTaxpayers(taxpayers);

        capturedLog.clear();
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
        {
            auto window = openWindow(taxpayers[0]);
            window->yearPanel()->fetchButton(2016)->click();
            QVERIFY(!cell(*window, 2016, WorksheetLayout::TaxedIncomeRow).isEmpty());
            m_portal.setFault(PortalFault::RejectPassword);
            window->yearPanel()->fetchButton(2014)->click();
            m_portal.setFault(PortalFault::RejectPassword, false);
            commandsOf(*window)->browser().setScriptLimitMs(1);
            window->yearPanel()->fetchButton(2013)->click();
        }
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());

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
