#pragma once

#include "testportal/PortalFaults.h"
#include "testportal/SampleTaxpayers.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// The three hosts the portal serves, each on a port of its own.
enum class PortalHost { Portal, Login, NewLogin };

struct PortalRequest
{
    PortalHost host = PortalHost::Portal;
    QString method;
    QString path;
    QString query;
    // When it arrived, in milliseconds since the epoch: the benchmarks' timeline.
    qint64 receivedAtMs = 0;
};

// One submitted login form. The password itself is never kept.
struct LoginAttempt
{
    PortalHost host = PortalHost::Login;
    QString username;
    bool accepted = false;
};

struct UserSession
{
    QString username;
    bool accountant = false;
    // The taxpayer whose pages are shown: the user's own, or the accountant's client.
    QString taxpayerAfm;
};

// Everything the portal's server thread and the thread that set it up share, each
// access under one lock.
class PortalState
{
public:
    PortalState();

    // What the portal serves.
    void setFault(PortalFault fault, bool on = true);
    void clearFaults();
    QSet<PortalFault> faults() const;

    // Where the print page of the years up to 2013 shows; named-window unless told.
    // clearFaults() brings it back.
    void setPrintPageWindow(PrintPageWindow window);
    PrintPageWindow printPageWindow() const;

    // How late the report comes under PortalFault::LateReport; by default later than
    // the program waits for it with its default extra time.
    void setLateReportMs(int milliseconds);
    int lateReportMs() const;
    static constexpr int DefaultLateReportMs = 30000;
    // The longest an image request is held open under PortalFault::HangingImage.
    static constexpr int HangingRequestMs = 120000;

    // Requests whose path and query contain the text are answered only after the delay;
    // an empty text slows every request.
    void setSlowPage(const QString &pathContains, int milliseconds);
    void clearSlowPages();
    int delayFor(const QString &pathAndQuery) const;

    QList<SampleTaxpayer> taxpayers() const;
    void setTaxpayers(const QList<SampleTaxpayer> &taxpayers);
    // Replaces (or adds) one year's return of a known taxpayer; false when the tax
    // number is unknown.
    bool setReturn(const QString &afm, int year, const YearReturn &figures);
    bool removeReturn(const QString &afm, int year);
    std::optional<SampleTaxpayer> taxpayer(const QString &afm) const;

    SampleAccountant accountant() const;
    void setAccountant(const SampleAccountant &accountant);

    // Sessions, keyed by the cookie's value.
    QString openSession(const UserSession &session);
    std::optional<UserSession> session(const QString &id) const;
    void updateSession(const QString &id, const UserSession &session);
    void closeSession(const QString &id);
    void closeAllSessions();
    int openSessionCount() const;
    // The fault of a portal that ends sessions: once a session has been served this
    // many pages of the application, the next request finds it closed (the login form
    // again). 0, the default, never ends a session. Counts from each new session.
    void setSessionPageLimit(int pages);
    int sessionPageLimit() const;
    // Counts one page of the session; false (and the session closed) once the limit
    // has been reached.
    bool countSessionPage(const QString &id);

    // What the portal has seen.
    void record(const PortalRequest &request);
    void record(const LoginAttempt &attempt);
    QList<PortalRequest> requests() const;
    QList<LoginAttempt> loginAttempts() const;
    // The AFMs posted on the accountant's client page, accepted or not, in order.
    void recordClientChoice(const QString &afm);
    QStringList clientChoices() const;
    void clearLog();

private:
    mutable QMutex m_mutex;
    QSet<PortalFault> m_faults;
    QMap<QString, int> m_slowPages;
    int m_lateReportMs = DefaultLateReportMs;
    PrintPageWindow m_printPageWindow = PrintPageWindow::Named;
    QList<SampleTaxpayer> m_taxpayers;
    SampleAccountant m_accountant;
    QMap<QString, UserSession> m_sessions;
    QMap<QString, int> m_sessionPages;
    int m_sessionPageLimit = 0;
    QList<PortalRequest> m_requests;
    QList<LoginAttempt> m_logins;
    QStringList m_clientChoices;
};
