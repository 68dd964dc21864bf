#include "portal/ui/YearFetchCommands.h"

#include "app/AppContext.h"
#include "portal/PortalAddresses.h"
#include "portal/WaitClock.h"
#include "portal/browser/BrowserDriver.h"
#include "portal/browser/WebBrowser.h"
#include "portal/browser/YearFetch.h"
#include "portal/ui/BrowserViews.h"
#include "widgets/AfmEdit.h"
#include "widgets/IntegerEdit.h"
#include "worksheet/ui/WorksheetWindow.h"
#include "worksheet/ui/YearPanel.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QBoxLayout>
#include <QLayout>
#include <QLineEdit>

struct YearFetchCommands::Machinery
{
    Machinery(AppContext &context, WorksheetWindow &window)
        : browser(context.popups)
        , driver(browser, clock, PortalAddresses(context.hosts))
        , fetch(driver, context.e1, window.worksheet(), context.dialogs)
    {
    }

    WaitClock clock;
    WebBrowser browser;
    BrowserDriver driver;
    YearFetch fetch;
};

YearFetchCommands::YearFetchCommands(WorksheetWindow &window)
    : QObject(&window)
    , m_window(window)
    , m_machinery(std::make_shared<Machinery>(window.context(), window))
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
    if (m_busyPanel->layout())
        m_busyPanel->layout()->addWidget(m_fetchStepLabel);
    m_busyPanel->installEventFilter(this);
    m_busyPanel->setCursor(Qt::PointingHandCursor);

    m_views = new BrowserViews(m_machinery->browser, &window);

    YearFetch &fetch = m_machinery->fetch;
    fetch.setPlaceBrowser([this] { placeBrowser(); });
    // The status line along the bottom repeats the step, so that it stays in sight
    // when the user has clicked the busy panel away.
    m_fetchStatusLabel = new QLabel(&window);
    m_fetchStatusLabel->setObjectName(QStringLiteral("fetchStatusLabel"));
    if (auto *column = qobject_cast<QBoxLayout *>(window.layout()))
        column->addWidget(m_fetchStatusLabel);

    connect(&fetch, &YearFetch::busyShown, m_busyPanel, [this] {
        m_fetchStepLabel->clear();
        if (m_fetchStatusLabel)
            m_fetchStatusLabel->clear();
        m_busyPanel->show();
    });
    connect(&fetch, &YearFetch::busyHidden, m_busyPanel, [this] {
        m_busyPanel->hide();
        if (m_fetchStatusLabel)
            m_fetchStatusLabel->clear();
    });
    connect(&fetch, &YearFetch::stepChanged, m_fetchStepLabel, [this](FetchStep, const QString &text) {
        m_fetchStepLabel->setText(text);
        if (m_fetchStatusLabel)
            m_fetchStatusLabel->setText(text);
    });
    connect(&fetch, &YearFetch::counterChanged, m_window.yearPanel(), [this](const QString &text) {
        m_window.yearPanel()->counter()->setText(text);
    });
    connect(&window, &WorksheetWindow::fetchRequested, this, &YearFetchCommands::fetchYearClicked);
    // A window that goes away ends its fetch: nothing is written after it.
    connect(&window, &QDialog::finished, this, [this] { m_machinery->fetch.cancel(); });
}

YearFetchCommands::~YearFetchCommands()
{
    // A fetch still on its way keeps the machinery (its own copy of the pointer) until
    // it has unwound; it is told to stop first.
    m_machinery->fetch.cancel();
    delete m_views;
}

YearFetch &YearFetchCommands::fetch() const
{
    return m_machinery->fetch;
}

WebBrowser &YearFetchCommands::browser() const
{
    return m_machinery->browser;
}

void YearFetchCommands::setClock(const WaitClock &clock)
{
    // The driver keeps a reference to this clock; only its scales change.
    m_machinery->clock = clock;
}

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

void YearFetchCommands::fetchYearClicked(int year)
{
    // The window may be destroyed while the fetch waits; the machinery stays until the
    // fetch has returned, and nothing of the window is touched afterwards.
    const std::shared_ptr<Machinery> machinery = m_machinery;
    machinery->fetch.run(requestFor(year));
}

void YearFetchCommands::hideBusyPanel()
{
    // Also during a fetch: it goes on, its step shown in the status line.
    if (m_busyPanel)
        m_busyPanel->hide();
}

bool YearFetchCommands::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_busyPanel && event->type() == QEvent::MouseButtonRelease)
        hideBusyPanel();
    return QObject::eventFilter(watched, event);
}

void YearFetchCommands::placeBrowser()
{
    QWidget *main = m_window.parentWidget() ? m_window.parentWidget()->window() : &m_window;
    placeBrowserWindow(m_machinery->browser, main, m_window.yearScrollArea());
}
