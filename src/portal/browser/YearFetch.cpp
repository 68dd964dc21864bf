#include "portal/browser/YearFetch.h"

#include "base/Dialogs.h"
#include "portal/AssessmentText.h"
#include "base/E1Values.h"
#include "portal/WaitClock.h"
#include "portal/browser/BrowserDocument.h"
#include "portal/browser/BrowserDriver.h"
#include "portal/browser/BrowserError.h"
#include "portal/browser/BrowserWindow.h"
#include "portal/browser/E1PrintPageReader.h"
#include "portal/browser/PageWaits.h"
#include "portal/browser/WebBrowser.h"
#include "worksheet/Worksheet.h"
#include "worksheet/YearApply.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>

const QString YearFetch::YearNotSelectedMessage = QStringLiteral("Δεν έχετε επιλέξει το αντίστοιχο έτος για άντληση στοιχείων.");
const QString YearFetch::AfmMissingMessage = QStringLiteral("Δεν έχετε συμπληρώσει τον Α.Φ.Μ. του φορολογούμενου.");
const QString YearFetch::CredentialsMissingMessage = QStringLiteral("Δεν έχετε συμπληρώσει τα στοιχεία εισόδου στην Α.Α.Δ.Ε.");
const QString YearFetch::NoReportWindowMessage = QStringLiteral("Προσωρινή αδυναμία άντλησης στοιχείων. Δοκιμάστε αργότερα.");
const QString YearFetch::OtherTaxpayerMessage = QStringLiteral("Ο ΑΦΜ που έχετε δηλώσει δεν είναι ο ίδιος με του υπόχρεου");
const QString YearFetch::BusyMessage =
    QStringLiteral("Η άντληση στοιχείων ενός έτους βρίσκεται σε εξέλιξη. Περιμένετε να ολοκληρωθεί και δοκιμάστε ξανά.");
const QString YearFetch::CounterText = QStringLiteral("ΟΚ");
const QString YearFetch::LoginFailedMessage = QStringLiteral("Η σύνδεση στην πύλη απέτυχε: %1");
const QString YearFetch::SessionEndedMessage =
    QStringLiteral("Η πύλη τερμάτισε τη σύνδεση (εμφανίστηκε ξανά η φόρμα σύνδεσης) πριν διαβαστεί το έτος %1.");
const QString YearFetch::CancelledMessage = QStringLiteral("Η άντληση διακόπηκε.");

QString e1SourceName(E1Source source)
{
    switch (source) {
    case E1Source::PrintPage:
        return QStringLiteral("print page");
    case E1Source::AssessmentReport:
        return QStringLiteral("assessment report");
    case E1Source::None:
        break;
    }
    return QString();
}

namespace {

const QString LoginWindowTitle = QStringLiteral("LoginPage - Internet Explorer");
const QString PrintWindowTitle = QStringLiteral("ΥΠΟΒΟΛΗ ΑΡΧΙΚΗΣ ΔΗΛΩΣΗΣ - Internet Explorer");
const QString YearSelect = QStringLiteral("YEAR");
const QString PrintButton = QStringLiteral("PBE1_PRINT");
const QString ReportButton = QStringLiteral("PB_EKKATH_PDF");
constexpr int FirstReportYear = 2014;

FetchResult stopped(FetchOutcome outcome, const QString &reason)
{
    return FetchResult::ended(outcome, reason);
}

} // namespace

YearFetch::YearFetch(BrowserDriver &driver, Worksheet &worksheet, Dialogs &dialogs, QObject *parent)
    : QObject(parent)
    , m_driver(driver)
    , m_worksheet(worksheet)
    , m_dialogs(dialogs)
{
}

YearFetch::~YearFetch() = default;

QString YearFetch::checkRequest(const FetchRequest &request)
{
    if (!request.yearSelected)
        return YearNotSelectedMessage;
    if (request.afm.isEmpty())
        return AfmMissingMessage;
    if (request.userName.isEmpty() || request.password.isEmpty())
        return CredentialsMissingMessage;
    return QString();
}

QString YearFetch::stepText(FetchStep step, int year)
{
    switch (step) {
    case FetchStep::Login:
        return QStringLiteral("Σύνδεση στην πύλη της Α.Α.Δ.Ε....");
    case FetchStep::YearPage:
        return QStringLiteral("Άνοιγμα της σελίδας του έτους %1...").arg(year);
    case FetchStep::PrintPage:
        return QStringLiteral("Αναμονή της εκτύπωσης του Ε1...");
    case FetchStep::Report:
        return QStringLiteral("Αναμονή του εκκαθαριστικού σημειώματος...");
    case FetchStep::Reading:
        return QStringLiteral("Ανάγνωση των στοιχείων του έτους %1...").arg(year);
    case FetchStep::Logout:
        return QStringLiteral("Αποσύνδεση από την πύλη...");
    case FetchStep::Computing:
        return QStringLiteral("Υπολογισμός του έτους %1...").arg(year);
    }
    return QString();
}

void YearFetch::enterStep(FetchStep step, int year)
{
    checkpoint();
    m_step = step;
    emit stepChanged(step, stepText(step, year));
}

void YearFetch::checkpoint() const
{
    if (m_cancelled)
        throw Cancelled{};
}

void YearFetch::pause(int ms)
{
    checkpoint();
    // The clock's scale applies, as to every pause of the flows; a cancel ends the
    // pause at once.
    const qint64 total = std::max<qint64>(0, std::llround(ms * m_driver.clock().pauseScale()));
    QElapsedTimer timer;
    timer.start();
    while (!m_cancelled && timer.elapsed() < total) {
        QEventLoop loop;
        QTimer::singleShot(int(total - timer.elapsed()), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        QObject::connect(this, &YearFetch::cancelRequested, &loop, &QEventLoop::quit);
        loop.exec();
    }
    checkpoint();
}

void YearFetch::settle(int fixedMs, int limitSeconds, const std::function<bool()> &ready)
{
    if (!fast()) {
        pause(fixedMs);
        return;
    }
    checkpoint();
    if (!ready)
        return;
    m_driver.poll(limitSeconds + m_extraSeconds, [&] {
        checkpoint();
        return ready();
    });
    checkpoint();
}

void YearFetch::cancel()
{
    if (!m_running || m_cancelled)
        return;
    m_cancelled = true;
    closeBrowserWindows();
    emit cancelRequested();
    emit busyHidden();
}

bool YearFetch::isReportAddress(const QString &address)
{
    return address.contains(QLatin1String("/reports/rwservlet?")) || address.contains(QLatin1String("-income-menuPrint.do"));
}

void YearFetch::closeStaleReportWindows(const BrowserWindow *yearWindow)
{
    const QList<BrowserWindow *> windows = m_driver.browser().windows();
    for (BrowserWindow *window : windows) {
        if (window == yearWindow || window->isClosed())
            continue;
        // A report window, or a pop-up still waiting for what it was opened for (a
        // report that may yet arrive).
        if (isReportAddress(window->locationUrl()) || (window->isPopup() && !window->hasShownPage()))
            window->postClose();
    }
}

void YearFetch::closeBrowserWindows()
{
    WebBrowser &browser = m_driver.browser();
    const QList<BrowserWindow *> windows = browser.windows();
    for (BrowserWindow *window : windows)
        window->postClose();
    browser.releaseBrowser();
}

FetchResult YearFetch::run(const FetchRequest &request)
{
    if (m_running) {
        // No message box: one would hold up the fetch that runs until it is dismissed.
        emit busyRefused(BusyMessage);
        return stopped(FetchOutcome::Refused, BusyMessage);
    }
    if (const QString message = checkRequest(request); !message.isEmpty()) {
        m_dialogs.showMessage(message);
        return stopped(FetchOutcome::Refused, message);
    }

    m_running = true;
    m_cancelled = false;
    m_extraSeconds = request.extraSeconds;
    // The object may be gone once control comes back from a wait; nothing is touched then.
    QPointer<YearFetch> alive(this);
    FetchResult result;
    try {
        m_driver.closeWindowByTitle(LoginWindowTitle);
        emit busyShown();
        result = fetchYear(request, YearOptions{});
        checkpoint();
        if (result.reachedReading()) {
            enterStep(FetchStep::Computing, request.year);
            if (const Status applied = applyYear(m_worksheet, request.year, result.values); !applied)
                result = FetchResult::ended(FetchOutcome::BeyondRange, applied.message());
        } else {
            m_worksheet.recalculateTotals();
        }
        closeBrowserWindows();
        emit busyHidden();
        if (result.outcome == FetchOutcome::NoReportWindow || result.outcome == FetchOutcome::OtherTaxpayer
            || result.outcome == FetchOutcome::BeyondRange)
            m_dialogs.showMessage(result.reason);
    } catch (const Cancelled &) {
        result = stopped(FetchOutcome::Cancelled, CancelledMessage);
    } catch (const BrowserError &error) {
        if (!alive)
            return stopped(FetchOutcome::Cancelled, CancelledMessage);
        if (m_cancelled) {
            result = stopped(FetchOutcome::Cancelled, CancelledMessage);
        } else {
            // The busy panel stays until the user clicks it.
            closeBrowserWindows();
            m_dialogs.showMessage(error.message());
            result = stopped(FetchOutcome::BrowserFailed, error.message());
        }
    }
    if (alive)
        m_running = false;
    return result;
}

bool YearFetch::logIn(const FetchRequest &request, FetchResult &result)
{
    enterStep(FetchStep::Login, request.year);
    PageWaits::markPages(m_driver);
    PortalLogin login(m_driver);
    login.setCheckpoint([this] { checkpoint(); });
    const PortalCredentials credentials{request.afm, request.userName, request.password, request.accountant};
    if (!login.openPortal(credentials, m_placeBrowser)) {
        result = stopped(FetchOutcome::LoginFailed, LoginFailedMessage.arg(login.failureReason()));
        return false;
    }
    // The application's first page, with its year chooser.
    const QString application = m_driver.addresses().portal(QStringLiteral("/webtax/incomefp/"));
    settle(1000, BrowserDriver::FindDocumentLimit,
           [&] { return PageWaits::freshPage(m_driver, application, YearSelect).has_value(); });
    return true;
}

FetchResult YearFetch::fetchYear(const FetchRequest &request, const YearOptions &options)
{
    const int year = request.year;
    const QString yearText = QString::number(year);
    const PortalAddresses &addresses = m_driver.addresses();
    const QString menu2005 = addresses.portal(QStringLiteral("/webtax/incomefp/year2005-income-menu.do"));
    const QString chooser2005 = addresses.portal(QStringLiteral("/webtax/incomefp/login.do"));
    FetchResult result;

    // The print window is closed at the end, whichever way the fetch went.
    struct ClosePrintWindow
    {
        YearFetch *fetch;
        ~ClosePrintWindow()
        {
            if (!fetch->m_cancelled)
                fetch->m_driver.closeWindowByTitle(PrintWindowTitle);
        }
    } closePrintWindow{this};

    if (options.logIn && !logIn(request, result))
        return result;

    // The fast pace's condition for a page that a step leads to: loaded since the step,
    // holding the year select; or the login form, when the portal ended the session.
    const auto pageReady = [this](const QString &address) {
        return [this, address] {
            return PageWaits::freshPage(m_driver, address, YearSelect).has_value() || PageWaits::loginFormShowing(m_driver);
        };
    };
    const auto navigateCurrent = [this](const QString &address) {
        PageWaits::markPages(m_driver);
        // Within a batch the last lookup may have settled on a print window that is
        // closing: the application's own window is navigated then.
        BrowserWindow *current = m_driver.currentBrowser();
        if (!current || current->isClosed() || current->isPopup())
            current = m_driver.browser().instance();
        if (current)
            current->navigate(address, true);
    };
    const auto chooseYear = [&](const BrowserElement &select) {
        settle(2000, 0, {});
        PageWaits::markPages(m_driver);
        BrowserDriver::chooseOption(select, yearText);
        settle(2000, BrowserDriver::FindDocumentLimit, pageReady(menu2005));
    };

    // The year page.
    enterStep(FetchStep::YearPage, year);
    QString yearPageAddress;
    if (year == 2003 || year == 2004) {
        yearPageAddress = menu2005;
        navigateCurrent(menu2005);
        settle(2000, BrowserDriver::FindDocumentLimit, pageReady(menu2005));
        if (const auto page = m_driver.findDocumentByUrl(menu2005)) {
            if (const auto select = m_driver.findElementByName(*page, YearSelect))
                chooseYear(*select);
        }
    } else if (year == 2005) {
        yearPageAddress = chooser2005;
        // Within a batch the year chooser is no longer showing: it is opened again.
        if (!options.logIn) {
            navigateCurrent(chooser2005);
            settle(2000, BrowserDriver::FindDocumentLimit, pageReady(chooser2005));
        }
        if (const auto page = m_driver.findDocumentByUrl(yearPageAddress)) {
            if (const auto select = m_driver.findElementByName(*page, YearSelect)) {
                chooseYear(*select);
                yearPageAddress = menu2005;
            }
        }
    } else {
        yearPageAddress = addresses.portal(QStringLiteral("/webtax/incomefp/year%1-income-menu.do").arg(year));
        navigateCurrent(yearPageAddress);
    }
    checkpoint();

    settle(2000, BrowserDriver::FindDocumentLimit, pageReady(yearPageAddress));
    const std::optional<BrowserDocument> yearPage = m_driver.findDocumentByUrl(yearPageAddress);
    checkpoint();
    if (!yearPage) {
        if (PageWaits::loginFormShowing(m_driver))
            return stopped(FetchOutcome::SessionEnded, SessionEndedMessage.arg(year));
        return stopped(FetchOutcome::YearPageMissing, QStringLiteral("Η σελίδα του έτους %1 δεν άνοιξε.").arg(year));
    }
    if (!m_driver.findElementByName(*yearPage, YearSelect))
        return stopped(FetchOutcome::YearSelectMissing,
                       QStringLiteral("Η σελίδα του έτους %1 δεν έχει την επιλογή έτους «%2».").arg(year).arg(YearSelect));
    // A report that arrived after an earlier fetch had given up on it would pass for
    // this year's: it goes well before the button is pressed.
    if (year >= FirstReportYear)
        closeStaleReportWindows(yearPage->window());
    // At the fast pace the page has finished loading: its buttons are there or never will be.
    settle(3000, 0, {});
    const QString buttonName = year >= FirstReportYear ? ReportButton : PrintButton;
    const std::optional<BrowserElement> button = m_driver.findElementByName(*yearPage, buttonName);
    if (!button)
        return stopped(FetchOutcome::ButtonMissing,
                       QStringLiteral("Η σελίδα του έτους %1 δεν έχει το κουμπί «%2».").arg(year).arg(buttonName));

    if (year < FirstReportYear) {
        enterStep(FetchStep::PrintPage, year);
        PageWaits::markPages(m_driver);
        button->click();
        const QString printAddress = addresses.portal(PortalAddresses::printPagePath(yearText));
        settle(request.extraSeconds * 1000 + 2000, BrowserDriver::WaitForElementLimit, [&] {
            return PageWaits::freshPage(m_driver, printAddress, QStringLiteral("n901")).has_value()
                || PageWaits::loginFormShowing(m_driver);
        });
        if (PageWaits::loginFormShowing(m_driver))
            return stopped(FetchOutcome::SessionEnded, SessionEndedMessage.arg(year));
        enterStep(FetchStep::Reading, year);
        const bool read = readE1PrintPage(m_driver, yearText, result.values);
        checkpoint();
        // A print page that never showed its fields is a failure, not an empty year:
        // the year's columns stay as they were.
        if (!read)
            return stopped(FetchOutcome::PrintPageMissing,
                           QStringLiteral("Η εκτύπωση του Ε1 του έτους %1 δεν εμφανίστηκε.").arg(year));
        result.outcome = FetchOutcome::Read;
        result.source = E1Source::PrintPage;
        return result;
    }

    enterStep(FetchStep::Report, year);
    PageWaits::markPages(m_driver);
    button->click();
    // At the fast pace the lookup of the report window below does the waiting.
    settle(request.extraSeconds * 1000 + 3000, 0, {});
    return readAssessmentReport(request, yearPage->url(), options);
}

FetchResult YearFetch::readAssessmentReport(const FetchRequest &request, const QString &yearPageUrl, const YearOptions &options)
{
    const int year = request.year;
    const PortalAddresses &addresses = m_driver.addresses();

    // The report window: the one showing the report servlet of the portal, else of any
    // host, else the year's print address; among several, the newest. A window still
    // opening gets the time of a window lookup.
    const QString portalReport = addresses.portal(QStringLiteral("/reports/rwservlet?"));
    const QString anyReport = QStringLiteral("/reports/rwservlet?");
    const QString menuPrint = QStringLiteral("year%1-income-menuPrint.do").arg(year);
    QPointer<BrowserWindow> report;
    bool sessionEnded = false;
    m_driver.poll(BrowserDriver::FindHandleLimit + (fast() ? m_extraSeconds : 0), [&] {
        checkpoint();
        QList<QPointer<BrowserWindow>> windows = m_driver.lookupWindows();
        std::reverse(windows.begin(), windows.end());
        for (const QString &text : {portalReport, anyReport, menuPrint}) {
            for (BrowserWindow *window : std::as_const(windows)) {
                if (!window)
                    continue;
                const QString address = window->locationUrl();
                const bool match = text == portalReport ? address.startsWith(text) : address.contains(text);
                if (match) {
                    report = window;
                    return true;
                }
            }
        }
        sessionEnded = fast() && PageWaits::loginFormShowing(m_driver);
        return sessionEnded;
    });
    checkpoint();
    if (!report) {
        if (sessionEnded || PageWaits::loginFormShowing(m_driver))
            return stopped(FetchOutcome::SessionEnded, SessionEndedMessage.arg(year));
        return stopped(FetchOutcome::NoReportWindow, NoReportWindowMessage);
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
    if (text.contains(request.afm)) {
        emit counterChanged(CounterText);
        readAssessmentText(text, year, result.values);
        result.outcome = FetchOutcome::Read;
        result.source = E1Source::AssessmentReport;
    } else {
        result = stopped(FetchOutcome::OtherTaxpayer, OtherTaxpayerMessage);
    }

    settle(2000, 0, {});
    if (report)
        report->postClose();
    settle(2000, 0, {});
    if (options.logOutAfterReport) {
        enterStep(FetchStep::Logout, year);
        m_driver.logoutAndCloseBrowser(yearPageUrl, addresses.portal(QStringLiteral("/webtax/incomefp/logout.do")),
                                       fast() ? BrowserDriver::LogoutProbes::AllAtOnce : BrowserDriver::LogoutProbes::OneByOne);
        checkpoint();
    }
    return result;
}
