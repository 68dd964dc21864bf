/*
 * Runs a PortalServer in its own thread and event loop. start() launches the thread and blocks on
 * a semaphore until run() has tried to listen, then copies the three base addresses. The
 * PortalState belongs to LocalPortal and is shared with the server by reference, so it outlives
 * every thread. stop() ends the event loop and joins the thread, and the server is destroyed in
 * that thread as run returns.
 */
#include "testportal/LocalPortal.h"

#include "testportal/PortalServer.h"

#include <QSemaphore>
#include <QThread>

// Runs the server's event loop; the server is built and destroyed in this thread.
class PortalThread : public QThread
{
public:
    PortalThread(PortalState &state, quint16 portalPort, quint16 loginPort, quint16 newLoginPort)
        : m_state(state)
        , m_ports { portalPort, loginPort, newLoginPort }
    { }

    // Waits until the server listens or has failed to.
    bool waitUntilListening()
    {
        // run releases the semaphore once, after writing error, bases and m_listening, so their
        // values are visible here once acquire returns.
        m_ready.acquire();
        return m_listening;
    }

    QString error;
    QString bases[3];

protected:
    void run() override
    {
        PortalServer server(m_state);
        // The ports are given in the order portal, login, newer login, matching the order of the
        // bases array.
        m_listening = server.listenOn(m_ports[0], m_ports[1], m_ports[2], &error);
        if (m_listening) {
            bases[0] = server.base(PortalHost::Portal);
            bases[1] = server.base(PortalHost::Login);
            bases[2] = server.base(PortalHost::NewLogin);
        }
        m_ready.release();
        // When listening fails, run returns without an event loop, so the thread finishes and
        // start's wait returns.
        if (m_listening)
            exec();
    }

private:
    PortalState &m_state;
    quint16 m_ports[3];
    QSemaphore m_ready;
    bool m_listening = false;
};

LocalPortal::LocalPortal()
    : m_state(std::make_unique<PortalState>())
{ }

LocalPortal::~LocalPortal()
{
    stop();
}

bool LocalPortal::start(quint16 portalPort, quint16 loginPort, quint16 newLoginPort, QString *error)
{
    // Any thread already running is stopped first, so a second start replaces it.
    stop();
    auto thread = std::make_unique<PortalThread>(*m_state, portalPort, loginPort, newLoginPort);
    thread->setObjectName(QStringLiteral("LocalPortal"));
    thread->start();
    if (!thread->waitUntilListening()) {
        if (error)
            *error = thread->error;
        thread->wait();
        return false;
    }
    m_portalBase = thread->bases[0];
    m_loginBase = thread->bases[1];
    m_newLoginBase = thread->bases[2];
    m_thread = std::move(thread);
    return true;
}

void LocalPortal::stop()
{
    if (!m_thread)
        return;
    // The thread is joined before it is deleted, so the object is never destroyed while run is
    // still executing.
    m_thread->quit();
    m_thread->wait();
    m_thread.reset();
}

bool LocalPortal::isRunning() const
{
    return m_thread != nullptr;
}

int LocalPortal::requestCount(const QString &pathContains) const
{
    int count = 0;
    for (const PortalRequest &request : m_state->requests()) {
        // Path and query are matched joined by '?', so the text can match the query too: path "/a"
        // with query "b=1" gives "/a?b=1".
        if (QString(request.path + QLatin1Char('?') + request.query).contains(pathContains))
            ++count;
    }
    return count;
}
