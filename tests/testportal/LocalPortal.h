#pragma once

#include "testportal/PortalFaults.h"
#include "testportal/PortalState.h"

#include <QString>

#include <memory>

class PortalThread;

// The local test portal: the tax portal's pages as the program's login and fetch
// expect them, served on 127.0.0.1 from a thread of its own, with sample taxpayers
// and faults that tests (or the demo) switch on.
//
// The three hosts each get a port: portalBase() serves the income tax application and
// the reports, loginBase() the older login form, newLoginBase() the newer one.
class LocalPortal
{
public:
    LocalPortal();
    ~LocalPortal();

    LocalPortal(const LocalPortal &) = delete;
    LocalPortal &operator=(const LocalPortal &) = delete;

    // Ports of 0 take free ones.
    bool start(quint16 portalPort = 0, quint16 loginPort = 0, quint16 newLoginPort = 0, QString *error = nullptr);
    void stop();
    bool isRunning() const;

    QString portalBase() const { return m_portalBase; }
    QString loginBase() const { return m_loginBase; }
    QString newLoginBase() const { return m_newLoginBase; }

    PortalState &state() { return *m_state; }
    const PortalState &state() const { return *m_state; }

    void setFault(PortalFault fault, bool on = true) { m_state->setFault(fault, on); }
    void setSlowPage(const QString &pathContains, int milliseconds)
    {
        m_state->setSlowPage(pathContains, milliseconds);
    }

    // How many requests of the portal's hosts had a path containing the text.
    int requestCount(const QString &pathContains) const;

private:
    std::unique_ptr<PortalState> m_state;
    std::unique_ptr<PortalThread> m_thread;
    QString m_portalBase;
    QString m_loginBase;
    QString m_newLoginBase;
};
