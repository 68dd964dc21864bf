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
#include "portal/browser/WebBrowser.h"
#include "worksheet/Worksheet.h"
#include "worksheet/YearComputation.h"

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

namespace {

const QString LoginWindowTitle = QStringLiteral("LoginPage - Internet Explorer");
const QString PrintWindowTitle = QStringLiteral("ΥΠΟΒΟΛΗ ΑΡΧΙΚΗΣ ΔΗΛΩΣΗΣ - Internet Explorer");
const QString YearSelect = QStringLiteral("YEAR");
const QString PrintButton = QStringLiteral("PBE1_PRINT");
const QString ReportButton = QStringLiteral("PB_EKKATH_PDF");
constexpr int FirstReportYear = 2014;

// Thrown inside the fetch once it has been cancelled; caught by run().
struct FetchCancelled
{
};

FetchResult stopped(FetchOutcome outcome, const QString &reason)
{
    return FetchResult{outcome, reason};
}

} // namespace

YearFetch::YearFetch(BrowserDriver &driver, E1Values &e1, Worksheet &worksheet, Dialogs &dialogs, QObject *parent)
    : QObject(parent)
    , m_driver(driver)
    , m_e1(e1)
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
        throw FetchCancelled{};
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
        m_dialogs.showMessage(BusyMessage);
        return stopped(FetchOutcome::Refused, BusyMessage);
    }
    if (const QString message = checkRequest(request); !message.isEmpty()) {
        m_dialogs.showMessage(message);
        return stopped(FetchOutcome::Refused, message);
    }

    m_running = true;
    m_cancelled = false;
    // The object may be gone once control comes back from a wait; nothing is touched then.
    QPointer<YearFetch> alive(this);
    FetchResult result;
    try {
        m_driver.closeWindowByTitle(LoginWindowTitle);
        emit busyShown();
        result = fetchYear(request);
        checkpoint();
        m_worksheet.recalculateTotals();
        emit busyHidden();
    } catch (const FetchCancelled &) {
        result = stopped(FetchOutcome::Cancelled, QStringLiteral("Η άντληση διακόπηκε."));
    } catch (const BrowserError &error) {
        if (!alive)
            return stopped(FetchOutcome::Cancelled, QStringLiteral("Η άντληση διακόπηκε."));
        if (m_cancelled) {
            result = stopped(FetchOutcome::Cancelled, QStringLiteral("Η άντληση διακόπηκε."));
        } else {
            // The busy panel stays until the user clicks it.
            m_dialogs.showMessage(error.message());
            result = stopped(FetchOutcome::BrowserFailed, error.message());
        }
    }
    if (alive)
        m_running = false;
    return result;
}

FetchResult YearFetch::fetchYear(const FetchRequest &request)
{
    const int year = request.year;
    const QString yearText = QString::number(year);
    const PortalAddresses &addresses = m_driver.addresses();
    const QString menu2005 = addresses.portal(QStringLiteral("/webtax/incomefp/year2005-income-menu.do"));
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

    enterStep(FetchStep::Login, year);
    PortalLogin login(m_driver);
    login.setCheckpoint([this] { checkpoint(); });
    const PortalCredentials credentials{request.afm, request.userName, request.password, request.accountant};
    if (!login.openPortal(credentials, m_placeBrowser))
        return stopped(FetchOutcome::LoginFailed, QStringLiteral("Η σύνδεση στην πύλη της Α.Α.Δ.Ε. δεν έγινε."));
    pause(1000);

    // The year page.
    enterStep(FetchStep::YearPage, year);
    QString yearPageAddress;
    if (year == 2003 || year == 2004) {
        yearPageAddress = menu2005;
        if (BrowserWindow *current = m_driver.currentBrowser())
            current->navigate(menu2005, true);
        pause(2000);
        if (const auto page = m_driver.findDocumentByUrl(menu2005)) {
            if (const auto select = m_driver.findElementByName(*page, YearSelect)) {
                pause(2000);
                BrowserDriver::chooseOption(*select, yearText);
                pause(2000);
            }
        }
    } else if (year == 2005) {
        yearPageAddress = addresses.portal(QStringLiteral("/webtax/incomefp/login.do"));
        if (const auto page = m_driver.findDocumentByUrl(yearPageAddress)) {
            if (const auto select = m_driver.findElementByName(*page, YearSelect)) {
                pause(2000);
                BrowserDriver::chooseOption(*select, yearText);
                pause(2000);
                yearPageAddress = menu2005;
            }
        }
    } else {
        yearPageAddress = addresses.portal(QStringLiteral("/webtax/incomefp/year%1-income-menu.do").arg(year));
        if (BrowserWindow *current = m_driver.currentBrowser())
            current->navigate(yearPageAddress, true);
    }
    checkpoint();

    pause(2000);
    const std::optional<BrowserDocument> yearPage = m_driver.findDocumentByUrl(yearPageAddress);
    checkpoint();
    if (!yearPage)
        return stopped(FetchOutcome::YearPageMissing, QStringLiteral("Η σελίδα του έτους %1 δεν άνοιξε.").arg(year));
    if (!m_driver.findElementByName(*yearPage, YearSelect))
        return stopped(FetchOutcome::YearSelectMissing,
                       QStringLiteral("Η σελίδα του έτους %1 δεν έχει την επιλογή έτους «%2».").arg(year).arg(YearSelect));
    // A report that arrived after an earlier fetch had given up on it would pass for
    // this year's: it goes well before the button is pressed.
    if (year >= FirstReportYear)
        closeStaleReportWindows(yearPage->window());
    pause(3000);
    const QString buttonName = year >= FirstReportYear ? ReportButton : PrintButton;
    const std::optional<BrowserElement> button = m_driver.findElementByName(*yearPage, buttonName);
    if (!button)
        return stopped(FetchOutcome::ButtonMissing,
                       QStringLiteral("Η σελίδα του έτους %1 δεν έχει το κουμπί «%2».").arg(year).arg(buttonName));

    m_e1.clear();
    if (year < FirstReportYear) {
        enterStep(FetchStep::PrintPage, year);
        button->click();
        pause(request.extraSeconds * 1000 + 2000);
        enterStep(FetchStep::Reading, year);
        const bool read = readE1PrintPage(m_driver, yearText, m_e1);
        checkpoint();
        // A print page that never showed its fields is a failure, not an empty year:
        // the year's columns stay as they were.
        if (!read)
            return stopped(FetchOutcome::PrintPageMissing,
                           QStringLiteral("Η εκτύπωση του Ε1 του έτους %1 δεν εμφανίστηκε.").arg(year));
        result = FetchResult{FetchOutcome::Read, QString()};
    } else {
        enterStep(FetchStep::Report, year);
        button->click();
        pause(request.extraSeconds * 1000 + 3000);
        result = readAssessmentReport(request, yearPage->url());
        // A report that was missing or another taxpayer's leaves the year as it was.
        if (!result.reachedReading())
            return result;
    }

    enterStep(FetchStep::Computing, year);
    if (YearComputation::holdsYear(m_worksheet.grid(), year))
        YearComputation(m_worksheet.grid(), m_e1).computeYear(year);
    return result;
}

FetchResult YearFetch::readAssessmentReport(const FetchRequest &request, const QString &yearPageUrl)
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
    m_driver.poll(BrowserDriver::FindHandleLimit, [&] {
        checkpoint();
        QList<BrowserWindow *> windows = m_driver.lookupWindows();
        std::reverse(windows.begin(), windows.end());
        for (const QString &text : {portalReport, anyReport, menuPrint}) {
            for (BrowserWindow *window : std::as_const(windows)) {
                const QString address = window->locationUrl();
                const bool match = text == portalReport ? address.startsWith(text) : address.contains(text);
                if (match) {
                    report = window;
                    return true;
                }
            }
        }
        return false;
    });
    checkpoint();
    if (!report) {
        m_dialogs.showMessage(NoReportWindowMessage);
        return stopped(FetchOutcome::NoReportWindow, NoReportWindowMessage);
    }

    pause(3000);
    enterStep(FetchStep::Reading, year);
    if (report)
        m_driver.browser().raise(report);
    const QString text = m_driver.copyFrontWindowText();
    checkpoint();
    FetchResult result;
    if (text.contains(request.afm)) {
        emit counterChanged(CounterText);
        readAssessmentText(text, year, m_e1);
        result = FetchResult{FetchOutcome::Read, QString()};
    } else {
        m_dialogs.showMessage(OtherTaxpayerMessage);
        result = stopped(FetchOutcome::OtherTaxpayer, OtherTaxpayerMessage);
    }

    pause(2000);
    if (report)
        report->postClose();
    pause(2000);
    enterStep(FetchStep::Logout, year);
    m_driver.logoutAndCloseBrowser(yearPageUrl, addresses.portal(QStringLiteral("/webtax/incomefp/logout.do")));
    checkpoint();
    return result;
}
