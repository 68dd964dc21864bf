#include "portal/browser/PortalSession.h"

#include "portal/AssessmentText.h"
#include "portal/PortalRoutes.h"
#include "portal/WaitClock.h"
#include "portal/browser/BrowserDocument.h"
#include "portal/browser/BrowserDriver.h"
#include "portal/browser/BrowserError.h"
#include "portal/browser/BrowserWindow.h"
#include "portal/browser/E1PrintPageReader.h"
#include "portal/browser/PageWaits.h"
#include "portal/browser/WebBrowser.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

using namespace PortalRoutes;

const QString PortalSession::ClientRefusedMessage
    = QStringLiteral("Η πύλη δεν δέχτηκε τον Α.Φ.Μ. %1 (δεν υπάρχει εξουσιοδότηση για τον πελάτη).");
const QString PortalSession::ClientNoAnswerMessage = QStringLiteral("Η πύλη δεν απάντησε στην επιλογή του πελάτη %1.");

PortalSession::PortalSession(BrowserDriver &driver, QObject *parent)
    : QObject(parent)
    , m_driver(driver)
{
    m_driver.setCancel([this] { return m_cancelled; });
}

void PortalSession::start(FetchPace pace, int extraSeconds)
{
    m_pace = pace;
    m_extraSeconds = std::max(0, extraSeconds);
    m_cancelled = false;
    m_loginTried = false;
    m_loggedIn = false;
    m_clientRefused = false;
    m_atChooser = false;
    m_afm.clear();
}

void PortalSession::checkpoint() const
{
    if (m_cancelled)
        throw FetchCancelled {};
}

void PortalSession::enterStep(FetchStep step, int year)
{
    checkpoint();
    emit stepChanged(step, fetchStepText(step, year));
}

void PortalSession::settle(int fixedMs, int limitSeconds, const std::function<bool()> &ready)
{
    checkpoint();
    if (!fast())
        m_driver.waitMs(fixedMs);
    else if (ready)
        m_driver.poll(limitSeconds + m_extraSeconds, ready);
    checkpoint();
}

std::function<bool()> PortalSession::pageReady(const QString &address) const
{
    return [this, address] {
        return PageWaits::freshPage(m_driver, address, YearSelect).has_value() || PageWaits::loginFormShowing(m_driver);
    };
}

bool PortalSession::sessionEnded() const
{
    return PageWaits::loginFormShowing(m_driver);
}

// ---- login and client ----

bool PortalSession::login(const PortalCredentials &credentials)
{
    enterStep(FetchStep::Login, 0);
    m_loginTried = true;
    m_failureReason.clear();
    m_clientRefused = false;
    closeLoginPopups();
    PageWaits::markPages(m_driver);
    PortalLogin login(m_driver);
    login.setCheckpoint([this] { checkpoint(); });
    const bool loggedIn = login.openPortal(credentials, m_placeBrowser);
    checkpoint();
    if (!loggedIn) {
        m_failureReason = login.failureReason();
        return false;
    }
    m_loggedIn = true;
    m_afm.clear();
    // An accountant's login ends on the client page's answer.
    if (credentials.accountant)
        return clientTaken(credentials.afm);
    m_afm = credentials.afm;
    // The application's first page, with its year chooser.
    settle(1000, BrowserDriver::FindDocumentLimit, [&] {
        return PageWaits::freshPage(m_driver, m_driver.addresses().portal(Application), YearSelect).has_value();
    });
    m_atChooser = true;
    return true;
}

bool PortalSession::switchClient(const QString &afm)
{
    enterStep(FetchStep::Login, 0);
    m_failureReason.clear();
    m_clientRefused = false;
    PageWaits::markPages(m_driver);
    PortalLogin login(m_driver);
    login.setCheckpoint([this] { checkpoint(); });
    const bool switched = login.switchClient(afm);
    checkpoint();
    m_atChooser = false;
    // Whatever the answer, the session no longer reads the last client's data.
    m_afm.clear();
    if (!switched) {
        if (sessionEnded())
            m_loggedIn = false;
        m_failureReason = login.failureReason();
        return false;
    }
    return clientTaken(afm);
}

bool PortalSession::clientTaken(const QString &afm)
{
    enum class Answer { None, Entered, Refused, Ended };
    Answer answer = Answer::None;
    const QString application = m_driver.addresses().portal(Application);
    if (!fast())
        m_driver.waitMs(1000);
    m_driver.poll(BrowserDriver::FindDocumentLimit + m_extraSeconds, [&] {
        if (const auto chooser = PageWaits::freshPage(m_driver, application, YearSelect)) {
            m_driver.setCurrentBrowser(chooser->window());
            answer = Answer::Entered;
        } else if (PageWaits::freshPage(m_driver, application, ClientButton)) {
            answer = Answer::Refused;
        } else if (PageWaits::loginFormShowing(m_driver)) {
            answer = Answer::Ended;
        }
        return answer != Answer::None;
    });
    checkpoint();
    switch (answer) {
    case Answer::Entered:
        m_afm = afm;
        m_atChooser = true;
        return true;
    case Answer::Refused:
        m_clientRefused = true;
        m_failureReason = ClientRefusedMessage.arg(afm);
        return false;
    case Answer::Ended:
        m_loggedIn = false;
        m_failureReason = QStringLiteral("η πύλη τερμάτισε τη σύνδεση");
        return false;
    case Answer::None:
        break;
    }
    m_failureReason = ClientNoAnswerMessage.arg(afm);
    return false;
}

// ---- windows ----

BrowserWindow *PortalSession::portalWindow() const
{
    BrowserWindow *instance = m_driver.browser().instance();
    if (instance && !instance->isClosed())
        return instance;
    BrowserWindow *current = m_driver.currentBrowser();
    if (current && !current->isClosed() && !current->isPopup())
        return current;
    return nullptr;
}

void PortalSession::navigatePortalWindow(const QString &address)
{
    PageWaits::markPages(m_driver);
    m_atChooser = false;
    BrowserWindow *window = portalWindow();
    // Gone (closed by the user, say): a window of the same browser profile carries on
    // the same session.
    if (!window)
        window = m_driver.browser().createInstance();
    window->navigate(address, true);
}

void PortalSession::returnToYearPage(const QString &yearPageUrl)
{
    BrowserWindow *own = portalWindow();
    if (!own || own->locationUrl() == yearPageUrl)
        return;
    m_atChooser = false;
    own->navigate(yearPageUrl, true);
}

bool PortalSession::isReportAddress(const QString &address)
{
    return address.contains(ReportServlet) || address.contains(QStringLiteral("-income-menuPrint.do"));
}

void PortalSession::closeStaleReportWindows()
{
    const BrowserWindow *own = portalWindow();
    for (BrowserWindow *window : m_driver.browser().windows()) {
        if (window == own || window->isClosed())
            continue;
        // A report window, or a pop-up still waiting for what it was opened for (a
        // report that may yet arrive).
        if (isReportAddress(window->locationUrl()) || (window->isPopup() && !window->hasShownPage()))
            window->postClose();
    }
}

void PortalSession::closeStrayLoginWindows()
{
    for (BrowserWindow *window : m_driver.browser().windows()) {
        const QString address = window->locationUrl();
        if (address.startsWith(m_driver.addresses().login(LoginPage))
            || address.startsWith(m_driver.addresses().newLogin(NewLoginPage)))
            window->postClose();
    }
}

void PortalSession::closeLoginPopups()
{
    const BrowserWindow *own = m_driver.browser().instance();
    for (BrowserWindow *window : m_driver.browser().windows()) {
        const QString address = window->locationUrl();
        if (window != own
            && (address.startsWith(m_driver.addresses().login(LoginPage))
                || address.startsWith(m_driver.addresses().newLogin(NewLoginPage))))
            window->postClose();
    }
}

void PortalSession::closeBrowserWindows()
{
    WebBrowser &browser = m_driver.browser();
    const QList<BrowserWindow *> windows = browser.windows();
    for (BrowserWindow *window : windows)
        window->postClose();
    browser.releaseBrowser();
}

// ---- one year ----

PortalSession::YearRoute PortalSession::routeOf(int year) const
{
    const PortalAddresses &addresses = m_driver.addresses();
    const QString menu2005 = addresses.portal(yearMenu(2005));
    const QString chooser = addresses.portal(YearChooser);
    // 2003 and 2004: the 2005 menu, where the year is chosen. At the fast pace a menu
    // the portal's window shows already (the year before was one of 2003..2005) serves.
    if (year < 2005) {
        const BrowserWindow *own = portalWindow();
        const bool showing = fast() && own && own->hasDocument() && own->locationUrl().contains(menu2005);
        return { showing ? QString() : menu2005, menu2005, QString::number(year), menu2005 };
    }
    // 2005: the year chooser, opened again unless it shows.
    if (year == 2005)
        return { m_atChooser ? QString() : chooser, chooser, QString::number(year), menu2005 };
    // From 2006 the year page has an address of its own.
    const QString page = addresses.portal(yearMenu(year));
    return { page, QString(), QString(), page };
}

std::optional<BrowserDocument> PortalSession::reachYearPage(int year, FetchResult &failure)
{
    const YearRoute route = routeOf(year);
    if (!route.open.isEmpty()) {
        navigatePortalWindow(route.open);
        if (!route.option.isEmpty())
            settle(2000, BrowserDriver::FindDocumentLimit, pageReady(route.open));
    }
    QString yearPageAddress = route.yearPage;
    if (!route.option.isEmpty()) {
        // Without the select the page that should hold it stays the year page's address.
        yearPageAddress = route.selectPage;
        if (const auto page = m_driver.findDocumentByUrl(route.selectPage)) {
            if (const auto select = m_driver.findElementByName(*page, YearSelect)) {
                settle(2000, 0, {});
                PageWaits::markPages(m_driver);
                m_atChooser = false;
                BrowserDriver::chooseOption(*select, route.option);
                settle(2000, BrowserDriver::FindDocumentLimit, pageReady(route.yearPage));
                yearPageAddress = route.yearPage;
            }
        }
    }
    checkpoint();

    settle(2000, BrowserDriver::FindDocumentLimit, pageReady(yearPageAddress));
    std::optional<BrowserDocument> yearPage = m_driver.findDocumentByUrl(yearPageAddress);
    checkpoint();
    if (!yearPage) {
        failure = sessionEnded() ? FetchResult::ended(FetchOutcome::SessionEnded, FetchMessages::SessionEnded.arg(year))
                                 : FetchResult::ended(FetchOutcome::YearPageMissing,
                                     QStringLiteral("Η σελίδα του έτους %1 δεν άνοιξε.").arg(year));
        return std::nullopt;
    }
    if (!m_driver.findElementByName(*yearPage, YearSelect)) {
        failure = FetchResult::ended(FetchOutcome::YearSelectMissing,
            QStringLiteral("Η σελίδα του έτους %1 δεν έχει την επιλογή έτους «%2».").arg(year).arg(YearSelect));
        return std::nullopt;
    }
    return yearPage;
}

FetchResult PortalSession::fetchOne(int year)
{
    const FetchResult result = fetchYearPage(year);
    // The portal ended the session: a login again opens a new one.
    if (result.outcome == FetchOutcome::SessionEnded)
        m_loggedIn = false;
    return result;
}

FetchResult PortalSession::fetchYearPage(int year)
{
    enterStep(FetchStep::YearPage, year);
    FetchResult failure;
    const std::optional<BrowserDocument> yearPage = reachYearPage(year, failure);
    if (!yearPage)
        return failure;
    // A report that arrived after an earlier fetch had given up on it would pass for
    // this year's: it goes well before the button is pressed.
    if (year >= FirstReportYear)
        closeStaleReportWindows();
    // At the fast pace the page has finished loading: its buttons are there or never will be.
    settle(3000, 0, {});
    const QString buttonName = year >= FirstReportYear ? ReportButton : PrintButton;
    const std::optional<BrowserElement> button = m_driver.findElementByName(*yearPage, buttonName);
    if (!button)
        return FetchResult::ended(FetchOutcome::ButtonMissing,
            QStringLiteral("Η σελίδα του έτους %1 δεν έχει το κουμπί «%2».").arg(year).arg(buttonName));
    return year >= FirstReportYear ? readReport(year, yearPage->url(), *button)
                                   : readPrintPage(year, yearPage->url(), *button);
}

FetchResult PortalSession::readPrintPage(int year, const QString &yearPageUrl, const BrowserElement &button)
{
    enterStep(FetchStep::PrintPage, year);
    PageWaits::markPages(m_driver);
    button.click();

    // The print page, waited for once: in whichever window it shows, loaded since the
    // button (at the fast pace), holding "n901".
    const QString printAddress = m_driver.addresses().portal(printPage(year));
    std::optional<BrowserDocument> page;
    if (fast()) {
        m_driver.poll(BrowserDriver::WaitForElementLimit + m_extraSeconds, [&] {
            page = PageWaits::freshPage(m_driver, printAddress, PrintPageField);
            return page.has_value() || sessionEnded();
        });
    } else {
        settle(m_extraSeconds * 1000 + 2000, 0, {});
        const BrowserDriver::NamedElementResult waited = m_driver.waitForNamedElement(printAddress, PrintPageField);
        if (waited.found)
            page = waited.page;
    }
    checkpoint();

    FetchResult result;
    if (page) {
        enterStep(FetchStep::Reading, year);
        readPrintPageFields(*page, result.values);
        result.outcome = FetchOutcome::Read;
        result.source = E1Source::PrintPage;
    } else if (sessionEnded()) {
        result = FetchResult::ended(FetchOutcome::SessionEnded, FetchMessages::SessionEnded.arg(year));
    } else {
        // A print page that never showed its fields is a failure, not an empty year:
        // the year's columns stay as they were.
        enterStep(FetchStep::Reading, year);
        result = FetchResult::ended(FetchOutcome::PrintPageMissing,
            QStringLiteral("Η εκτύπωση του Ε1 του έτους %1 δεν εμφανίστηκε.").arg(year));
    }
    // Closed once: a window of its own goes; the portal's own window, when the print
    // page replaced the year page there, goes back to the year page.
    closePrintWindows(m_driver, printAddress, portalWindow());
    if (result.outcome != FetchOutcome::SessionEnded)
        returnToYearPage(yearPageUrl);
    return result;
}

FetchResult PortalSession::readReport(int year, const QString &yearPageUrl, const BrowserElement &button)
{
    enterStep(FetchStep::Report, year);
    PageWaits::markPages(m_driver);
    button.click();
    // At the fast pace the lookup of the report window below does the waiting.
    settle(m_extraSeconds * 1000 + 3000, 0, {});

    // The report window: the one showing the report servlet of the portal, else of any
    // host, else the year's print address; among several, the newest. A window still
    // opening gets the time of a window lookup.
    const QString portalReport = m_driver.addresses().portal(ReportServlet);
    const QString menuPrint = yearMenuPrint(year);
    QPointer<BrowserWindow> report;
    bool ended = false;
    m_driver.poll(BrowserDriver::FindHandleLimit + (fast() ? m_extraSeconds : 0), [&] {
        QList<QPointer<BrowserWindow>> windows = m_driver.lookupWindows();
        std::reverse(windows.begin(), windows.end());
        for (const QString &text : { portalReport, ReportServlet, menuPrint }) {
            for (BrowserWindow *window : std::as_const(windows)) {
                if (!window)
                    continue;
                const QString address = window->locationUrl();
                if (text == portalReport ? address.startsWith(text) : address.contains(text)) {
                    report = window;
                    return true;
                }
            }
        }
        ended = fast() && sessionEnded();
        return ended;
    });
    checkpoint();
    if (!report) {
        if (ended || sessionEnded())
            return FetchResult::ended(FetchOutcome::SessionEnded, FetchMessages::SessionEnded.arg(year));
        return FetchResult::ended(FetchOutcome::NoReportWindow, FetchMessages::NoReportWindow);
    }

    // The report has arrived: a PDF's text extracted, a page loaded.
    settle(3000, BrowserDriver::FindHandleLimit,
        [&] { return !report || (report->isPdf() ? !report->pdfPending() : report->hasDocument()); });
    enterStep(FetchStep::Reading, year);
    QString text;
    if (fast()) {
        // The report window itself: no select-all and copy to wait for.
        text = report ? m_driver.copyWindowText(report->handle()) : QString();
    } else {
        if (report)
            m_driver.browser().raise(report);
        text = m_driver.copyFrontWindowText();
    }
    checkpoint();
    FetchResult result;
    if (text.contains(m_afm)) {
        emit counterChanged(FetchMessages::Counter);
        readAssessmentText(text, year, result.values);
        result.outcome = FetchOutcome::Read;
        result.source = E1Source::AssessmentReport;
    } else {
        result = FetchResult::ended(FetchOutcome::OtherTaxpayer, FetchMessages::OtherTaxpayer);
    }

    settle(2000, 0, {});
    if (report && report != portalWindow())
        report->postClose();
    returnToYearPage(yearPageUrl);
    settle(2000, 0, {});
    return result;
}

// ---- logout ----

void PortalSession::logout()
{
    const bool logOut = m_loginTried && !m_cancelled && !sessionEnded();
    m_loggedIn = false;
    m_loginTried = false;
    if (logOut) {
        emit stepChanged(FetchStep::Logout, fetchStepText(FetchStep::Logout, 0));
        try {
            BrowserWindow *window = portalWindow();
            if (!window)
                window = m_driver.browser().createInstance();
            m_driver.setCurrentBrowser(window);
            window->navigate(m_driver.addresses().portal(Logout));
            m_driver.closeLogoutPage(
                fast() ? BrowserDriver::LogoutProbes::AllAtOnce : BrowserDriver::LogoutProbes::OneByOne);
        } catch (const BrowserError &) {
            // The windows close below all the same.
        }
    }
    closeBrowserWindows();
}

void PortalSession::logoutInBackground()
{
    const bool logOut = m_loginTried && !sessionEnded();
    m_loggedIn = false;
    m_loginTried = false;
    WebBrowser &browser = m_driver.browser();
    QPointer<BrowserWindow> own = logOut ? portalWindow() : nullptr;
    for (BrowserWindow *window : browser.windows()) {
        if (window != own)
            window->postClose();
    }
    if (!logOut) {
        browser.releaseBrowser();
        return;
    }
    if (!own)
        own = browser.createInstance();
    // The next run opens a window of its own; this one lives until the portal answers.
    browser.forgetInstance();
    const PortalAddresses &addresses = m_driver.addresses();
    const QString loginPage = addresses.login(LoginPage);
    const QString newLoginPage = addresses.newLogin(NewLoginPage);
    const QString homePage = addresses.portal(HomePage);
    connect(own.data(), &BrowserWindow::urlChanged, own.data(),
        [own, loginPage, newLoginPage, homePage](const QString &address) {
            if (own
                && (address.startsWith(loginPage) || address.startsWith(newLoginPage) || address.startsWith(homePage)))
                own->postClose();
        });
    QTimer::singleShot(BrowserDriver::LogoutCloseLimit * m_driver.clock().secondMs(), own.data(), [own] {
        if (own)
            own->postClose();
    });
    own->navigate(addresses.portal(Logout));
}
