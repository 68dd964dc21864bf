/*
 * Holds behind one mutex the portal's settings, sample data, sessions and logs, so the server
 * thread and the thread that set it up can both use them. Each method locks for its whole body and
 * hands out copies, so no caller keeps a reference into the state. Faults, slow pages and the
 * report delay steer what the site answers; sessions map a random id to a UserSession, with an
 * optional page limit counted per session.
 */
#include "testportal/PortalState.h"

#include <algorithm>

#include <QMutexLocker>
#include <QRandomGenerator>

PortalState::PortalState()
    : m_taxpayers(SampleTaxpayers::all())
    , m_accountant(SampleTaxpayers::accountant())
{ }

void PortalState::setFault(PortalFault fault, bool on)
{
    QMutexLocker lock(&m_mutex);
    if (on)
        m_faults.insert(fault);
    else
        m_faults.remove(fault);
}

// Also resets the session page limit and the print window, but not the slow pages or the report
// delay.
void PortalState::clearFaults()
{
    QMutexLocker lock(&m_mutex);
    m_faults.clear();
    m_sessionPageLimit = 0;
    m_printPageWindow = PrintPageWindow::Named;
}

void PortalState::setPrintPageWindow(PrintPageWindow window)
{
    QMutexLocker lock(&m_mutex);
    m_printPageWindow = window;
}

PrintPageWindow PortalState::printPageWindow() const
{
    QMutexLocker lock(&m_mutex);
    return m_printPageWindow;
}

QSet<PortalFault> PortalState::faults() const
{
    QMutexLocker lock(&m_mutex);
    return m_faults;
}

void PortalState::setLateReportMs(int milliseconds)
{
    QMutexLocker lock(&m_mutex);
    m_lateReportMs = milliseconds;
}

int PortalState::lateReportMs() const
{
    QMutexLocker lock(&m_mutex);
    return m_lateReportMs;
}

void PortalState::setSlowPage(const QString &pathContains, int milliseconds)
{
    QMutexLocker lock(&m_mutex);
    m_slowPages.insert(pathContains, milliseconds);
}

void PortalState::clearSlowPages()
{
    QMutexLocker lock(&m_mutex);
    m_slowPages.clear();
}

// Takes the largest delay among the matching texts: with {"menu": 500, "print": 2000},
// "/x-menu.do?print=E1" waits 2000 ms; an empty text matches every request.
int PortalState::delayFor(const QString &pathAndQuery) const
{
    QMutexLocker lock(&m_mutex);
    int delay = 0;
    for (auto it = m_slowPages.cbegin(); it != m_slowPages.cend(); ++it) {
        if (pathAndQuery.contains(it.key()))
            delay = qMax(delay, it.value());
    }
    return delay;
}

QList<SampleTaxpayer> PortalState::taxpayers() const
{
    QMutexLocker lock(&m_mutex);
    return m_taxpayers;
}

void PortalState::setTaxpayers(const QList<SampleTaxpayer> &taxpayers)
{
    QMutexLocker lock(&m_mutex);
    m_taxpayers = taxpayers;
}

// Changes only the first taxpayer with that tax number.
bool PortalState::setReturn(const QString &afm, int year, const YearReturn &figures)
{
    QMutexLocker lock(&m_mutex);
    for (SampleTaxpayer &t : m_taxpayers) {
        if (t.afm == afm) {
            t.returns.insert(year, figures);
            return true;
        }
    }
    return false;
}

// False for an unknown tax number or a year without a return.
bool PortalState::removeReturn(const QString &afm, int year)
{
    QMutexLocker lock(&m_mutex);
    for (SampleTaxpayer &t : m_taxpayers) {
        if (t.afm == afm)
            return t.returns.remove(year) > 0;
    }
    return false;
}

std::optional<SampleTaxpayer> PortalState::taxpayer(const QString &afm) const
{
    QMutexLocker lock(&m_mutex);
    for (const SampleTaxpayer &t : m_taxpayers) {
        if (t.afm == afm)
            return t;
    }
    return std::nullopt;
}

SampleAccountant PortalState::accountant() const
{
    QMutexLocker lock(&m_mutex);
    return m_accountant;
}

void PortalState::setAccountant(const SampleAccountant &accountant)
{
    QMutexLocker lock(&m_mutex);
    m_accountant = accountant;
}

// 16 random bytes become an id of 32 uppercase hex characters; they are drawn before the lock is
// taken.
QString PortalState::openSession(const UserSession &session)
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    const QString id
        = QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex().toUpper());
    QMutexLocker lock(&m_mutex);
    m_sessions.insert(id, session);
    return id;
}

std::optional<UserSession> PortalState::session(const QString &id) const
{
    QMutexLocker lock(&m_mutex);
    const auto found = m_sessions.constFind(id);
    if (found == m_sessions.cend())
        return std::nullopt;
    return found.value();
}

// An id that is no longer open is ignored, so a closed session is not brought back.
void PortalState::updateSession(const QString &id, const UserSession &session)
{
    QMutexLocker lock(&m_mutex);
    if (m_sessions.contains(id))
        m_sessions.insert(id, session);
}

void PortalState::closeSession(const QString &id)
{
    QMutexLocker lock(&m_mutex);
    m_sessions.remove(id);
    m_sessionPages.remove(id);
}

void PortalState::closeAllSessions()
{
    QMutexLocker lock(&m_mutex);
    m_sessions.clear();
    m_sessionPages.clear();
}

void PortalState::setSessionPageLimit(int pages)
{
    QMutexLocker lock(&m_mutex);
    // A negative limit is taken as 0, which ends no session.
    m_sessionPageLimit = std::max(0, pages);
}

int PortalState::sessionPageLimit() const
{
    QMutexLocker lock(&m_mutex);
    return m_sessionPageLimit;
}

// With no limit or an unknown id nothing is counted and the answer is true. With a limit of 2, the
// first two calls count 1 and 2 and return true; the third finds 2 >= 2, closes the session and
// returns false.
bool PortalState::countSessionPage(const QString &id)
{
    QMutexLocker lock(&m_mutex);
    if (m_sessionPageLimit <= 0 || !m_sessions.contains(id))
        return true;
    // The first page of a session creates its count at 0.
    int &served = m_sessionPages[id];
    if (served >= m_sessionPageLimit) {
        m_sessions.remove(id);
        m_sessionPages.remove(id);
        return false;
    }
    ++served;
    return true;
}

int PortalState::openSessionCount() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_sessions.size());
}

void PortalState::record(const PortalRequest &request)
{
    QMutexLocker lock(&m_mutex);
    m_requests.append(request);
}

void PortalState::recordClientChoice(const QString &afm)
{
    QMutexLocker locker(&m_mutex);
    m_clientChoices.append(afm);
}

QStringList PortalState::clientChoices() const
{
    QMutexLocker locker(&m_mutex);
    return m_clientChoices;
}

void PortalState::record(const LoginAttempt &attempt)
{
    QMutexLocker lock(&m_mutex);
    m_logins.append(attempt);
}

QList<PortalRequest> PortalState::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

QList<LoginAttempt> PortalState::loginAttempts() const
{
    QMutexLocker lock(&m_mutex);
    return m_logins;
}

// Only the logs are cleared; sessions, faults and data stay.
void PortalState::clearLog()
{
    QMutexLocker lock(&m_mutex);
    m_requests.clear();
    m_logins.clear();
    m_clientChoices.clear();
}
