/*
 * Drives one year's fetch from the tax portal through a PortalSession built on the browser driver,
 * then writes the result into the worksheet. run checks the request, claims the running flag, logs
 * in, fetches the year and logs out, then either applies the values it read or only recalculates
 * the totals. The session's step and counter signals are passed on as this object's own, and the
 * last step is kept in m_step. A cancel ends the fetch by a FetchCancelled thrown during it and
 * caught in run. A QPointer taken in run guards against the object being destroyed during a wait,
 * so m_running is cleared only while the object still exists.
 */
#include "portal/browser/YearFetch.h"
#include "base/AfmCheck.h"

#include "base/Dialogs.h"
#include "portal/browser/BrowserError.h"
#include "worksheet/Worksheet.h"
#include "worksheet/YearApply.h"

#include <QPointer>

// None falls through to an empty name, as would any value outside the enum.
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

// Steps that name the year put it in place of %1, so YearPage for 2015 reads with 2015 in it.
QString fetchStepText(FetchStep step, int year)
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

YearFetch::YearFetch(BrowserDriver &driver, Worksheet &worksheet, Dialogs &dialogs, QObject *parent)
    : QObject(parent)
    , m_session(driver)
    , m_worksheet(worksheet)
    , m_dialogs(dialogs)
{
    // m_step keeps the last step so that step() can answer without asking the session.
    connect(&m_session, &PortalSession::stepChanged, this, [this](FetchStep step, const QString &text) {
        m_step = step;
        emit stepChanged(step, text);
    });
    connect(&m_session, &PortalSession::counterChanged, this, &YearFetch::counterChanged);
}

YearFetch::~YearFetch() = default;

// The checks run in this order and only the first failing one is reported, so a request with no
// ticked year and no tax number names only the year; an empty result means every check passed.
QString YearFetch::checkRequest(const FetchRequest &request)
{
    if (!request.yearSelected)
        return YearNotSelectedMessage;
    if (request.afm.isEmpty())
        return AfmMissingMessage;
    if (const QString refusal = afmRefusal(request.afm); !refusal.isEmpty())
        return refusal;
    if (request.userName.isEmpty() || request.password.isEmpty())
        return CredentialsMissingMessage;
    return QString();
}

// A claim while a fetch runs sends busyRefused and returns false, leaving the running fetch and
// its session untouched.
bool YearFetch::claim(int extraSeconds)
{
    if (m_running) {
        // No message box: one would hold up the fetch that runs until it is dismissed.
        emit busyRefused(BusyMessage);
        return false;
    }
    m_running = true;
    m_session.start(m_pace, extraSeconds);
    return true;
}

// Does nothing when idle or already cancelled, so repeated calls emit the signals once; the panel
// is hidden at once rather than when the fetch unwinds.
void YearFetch::cancel()
{
    if (!m_running || m_session.isCancelled())
        return;
    m_session.cancel();
    emit cancelRequested();
    emit busyHidden();
}

// A failed login becomes a LoginFailed result that carries the session's reason; otherwise the
// session's result for the year is returned as is.
FetchResult YearFetch::loginAndFetch(const FetchRequest &request)
{
    const PortalCredentials credentials { request.afm, request.userName, request.password, request.accountant };
    if (!m_session.login(credentials))
        return FetchResult::ended(FetchOutcome::LoginFailed, LoginFailedMessage.arg(m_session.failureReason()));
    return m_session.fetchOne(request.year);
}

FetchResult YearFetch::run(const FetchRequest &request)
{
    // Refused before any check, so no message box interrupts the fetch that runs.
    if (m_running) {
        emit busyRefused(BusyMessage);
        return FetchResult::ended(FetchOutcome::Refused, BusyMessage);
    }
    if (const QString message = checkRequest(request); !message.isEmpty()) {
        m_dialogs.showMessage(message);
        return FetchResult::ended(FetchOutcome::Refused, message);
    }
    // m_running was checked above, so this claim always succeeds.
    claim(request.extraSeconds);
    // The object may be gone once control comes back from a wait; nothing is touched then.
    QPointer<YearFetch> alive(this);
    FetchResult result;
    try {
        m_session.closeStrayLoginWindows();
        emit busyShown();
        result = loginAndFetch(request);
        // Whatever happened, unless the portal ended the session.
        m_session.logout();
        // The session gets one more chance to end a cancelled fetch before anything is written to
        // the worksheet.
        m_session.checkpoint();
        if (result.reachedReading()) {
            emit stepChanged(FetchStep::Computing, stepText(FetchStep::Computing, request.year));
            m_step = FetchStep::Computing;
            // A failed apply turns Read into BeyondRange with applyYear's message, which is then
            // shown below.
            if (const Status applied = applyYear(m_worksheet, request.year, result.values); !applied)
                result = FetchResult::ended(FetchOutcome::BeyondRange, applied.message());
        } else {
            // Totals are recalculated even when nothing was read.
            m_worksheet.recalculateTotals();
        }
        emit busyHidden();
        // Only these three outcomes get a message box here; any other reason stays in the returned
        // result for the caller.
        if (result.outcome == FetchOutcome::NoReportWindow || result.outcome == FetchOutcome::OtherTaxpayer
            || result.outcome == FetchOutcome::BeyondRange)
            m_dialogs.showMessage(result.reason);
    } catch (const FetchCancelled &) {
        result = FetchResult::ended(FetchOutcome::Cancelled, CancelledMessage);
        if (alive)
            m_session.logoutInBackground();
    } catch (const BrowserError &error) {
        // The object is gone, so it returns at once without touching any member.
        if (!alive)
            return FetchResult::ended(FetchOutcome::Cancelled, CancelledMessage);
        // A browser error after a cancel counts as the cancel itself, so no error message is
        // shown.
        if (m_session.isCancelled()) {
            result = FetchResult::ended(FetchOutcome::Cancelled, CancelledMessage);
            m_session.logoutInBackground();
        } else {
            // The busy panel stays until the user clicks it.
            m_session.logout();
            m_dialogs.showMessage(error.message());
            result = FetchResult::ended(FetchOutcome::BrowserFailed, error.message());
        }
    }
    // release touches members, so it is skipped when the object was destroyed during the fetch.
    if (alive)
        release();
    return result;
}
