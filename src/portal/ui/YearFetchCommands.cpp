#include "portal/ui/YearFetchCommands.h"

#include "app/AppContext.h"
#include "portal/PortalAddresses.h"
#include "portal/WaitClock.h"
#include "portal/browser/BrowserDriver.h"
#include "portal/browser/WebBrowser.h"
#include "portal/browser/YearFetch.h"
#include "portal/ui/BrowserViews.h"
#include "records/ui/TEditInt.h"
#include "worksheet/ui/TfiGetTaxisInfo.h"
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
    Machinery(AppContext &context, TfiGetTaxisInfo &window)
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

YearFetchCommands::YearFetchCommands(TfiGetTaxisInfo &window)
    : QObject(&window)
    , m_window(window)
    , m_machinery(std::make_shared<Machinery>(window.context(), window))
{
    setObjectName(QStringLiteral("yearFetchCommands"));
    m_edAFM = window.findChild<QLineEdit *>(QStringLiteral("edAFM"));
    m_edUserName = window.findChild<QLineEdit *>(QStringLiteral("edUserName"));
    m_edPassword = window.findChild<QLineEdit *>(QStringLiteral("edPassword"));
    m_cbLogistis = window.findChild<QCheckBox *>(QStringLiteral("cbLogistis"));
    m_edExtraTime = window.findChild<TEditInt *>(QStringLiteral("edExtraTime"));
    m_gbWait = window.findChild<QGroupBox *>(QStringLiteral("gbWait"));
    Q_ASSERT(m_edAFM && m_edUserName && m_edPassword && m_cbLogistis && m_edExtraTime && m_gbWait);

    // The busy panel says which step the fetch is on.
    m_lbStep = new QLabel(m_gbWait);
    m_lbStep->setObjectName(QStringLiteral("lbFetchStep"));
    if (m_gbWait->layout())
        m_gbWait->layout()->addWidget(m_lbStep);
    m_gbWait->installEventFilter(this);
    m_gbWait->setCursor(Qt::PointingHandCursor);

    m_views = new BrowserViews(m_machinery->browser, &window);

    YearFetch &fetch = m_machinery->fetch;
    fetch.setPlaceBrowser([this] { placeBrowser(); });
    // The status line along the bottom repeats the step, so that it stays in sight
    // when the user has clicked the busy panel away.
    m_lbStatus = new QLabel(&window);
    m_lbStatus->setObjectName(QStringLiteral("lbFetchStatus"));
    if (auto *column = qobject_cast<QBoxLayout *>(window.layout()))
        column->addWidget(m_lbStatus);

    connect(&fetch, &YearFetch::busyShown, m_gbWait, [this] {
        m_lbStep->clear();
        if (m_lbStatus)
            m_lbStatus->clear();
        m_gbWait->show();
    });
    connect(&fetch, &YearFetch::busyHidden, m_gbWait, [this] {
        m_gbWait->hide();
        if (m_lbStatus)
            m_lbStatus->clear();
    });
    connect(&fetch, &YearFetch::stepChanged, m_lbStep, [this](FetchStep, const QString &text) {
        m_lbStep->setText(text);
        if (m_lbStatus)
            m_lbStatus->setText(text);
    });
    connect(&fetch, &YearFetch::counterChanged, m_window.yearPanel(), [this](const QString &text) {
        m_window.yearPanel()->counter()->setText(text);
    });
    connect(m_window.yearPanel(), &YearPanel::fetchClicked, this, &YearFetchCommands::fetchYearClicked);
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
    request.afm = m_edAFM->text();
    request.userName = m_edUserName->text();
    request.password = m_edPassword->text();
    request.accountant = m_cbLogistis->isChecked();
    request.extraSeconds = m_edExtraTime->value();
    return request;
}

void YearFetchCommands::fetchYearClicked(int year)
{
    // The window may be destroyed while the fetch waits; the machinery stays until the
    // fetch has returned, and nothing of the window is touched afterwards.
    const std::shared_ptr<Machinery> machinery = m_machinery;
    machinery->fetch.run(requestFor(year));
}

void YearFetchCommands::gbWaitClick()
{
    // Also during a fetch: it goes on, its step shown in the status line.
    if (m_gbWait)
        m_gbWait->hide();
}

bool YearFetchCommands::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_gbWait && event->type() == QEvent::MouseButtonRelease)
        gbWaitClick();
    return QObject::eventFilter(watched, event);
}

void YearFetchCommands::placeBrowser()
{
    QWidget *main = m_window.parentWidget() ? m_window.parentWidget()->window() : &m_window;
    PlaceBrowserWindow(m_machinery->browser, main, m_window.findChild<QWidget *>(QStringLiteral("pnWeb")));
}
