/*
 * Turns each incoming HTTP request into a PortalHttpRequest, logs it in the shared PortalState and
 * hands it to the PortalSite that listenOn() creates, so listenOn() must succeed before anything
 * is served. The port a connection arrived on picks the host, and the base addresses of the three
 * bound ports are given to the site. A request with a slow-page delay is answered from a timer
 * after handleRequest() has returned, so its reply is written as raw bytes and the connection
 * closed. Otherwise the reply goes through the server's responder. Faults in the state can leave
 * an image request unanswered or hold back a report.
 */
#include "testportal/PortalServer.h"

#include "testportal/PortalSite.h"

#include <QDateTime>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QTcpSocket>
#include <QTimer>

namespace {

// Form bodies write a blank as "+"; QUrlQuery reads only "%20".
QUrlQuery formFields(const QByteArray &body)
{
    // Works on a copy so the caller's body is untouched; for example "a=b+c" becomes "a=b%20c" and
    // reads as "b c", while a real plus arrives as "%2B" and survives.
    QByteArray text = body;
    text.replace('+', "%20");
    return QUrlQuery(QString::fromLatin1(text));
}

// Looks in every Cookie header (name compared ignoring case), splits it on ';' and returns the
// text after "name="; with "a=1; JSESSIONID=AB" and name JSESSIONID this gives "AB". Returns an
// empty string when the cookie is absent.
QString cookie(const QHttpServerRequest &request, const QByteArray &name)
{
    for (const auto &header : request.headers()) {
        if (header.first.compare("cookie", Qt::CaseInsensitive) != 0)
            continue;
        for (const QByteArray &part : header.second.split(';')) {
            const QByteArray item = part.trimmed();
            if (item.startsWith(QByteArray(name + '=')))
                return QString::fromLatin1(item.mid(name.size() + 1));
        }
    }
    return QString();
}

// Only GET, POST and HEAD are named; the site only checks for "POST", so any other method is
// handled as a plain page request.
QString methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return QStringLiteral("GET");
    case QHttpServerRequest::Method::Post:
        return QStringLiteral("POST");
    case QHttpServerRequest::Method::Head:
        return QStringLiteral("HEAD");
    default:
        return QStringLiteral("OTHER");
    }
}

// The two addresses PortalSite::report() answers, which are the ones PortalFault::LateReport holds
// back.
bool isReportPath(const QString &path)
{
    return path == QLatin1String("/reports/rwservlet") || path.endsWith(QLatin1String("-income-menuPrint.do"));
}

// A reply written straight to the connection, which is then closed: for an answer
// given after handleRequest() has returned.
QByteArray rawResponse(const PortalReply &reply)
{
    // Content-Length is taken from the body, and the reply's own headers follow Cache-Control.
    QByteArray bytes
        = "HTTP/1.1 " + QByteArray::number(reply.status) + (reply.status == 200 ? " OK" : " Status") + "\r\n";
    bytes += "Content-Type: " + reply.contentType + "\r\n";
    bytes += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    bytes += "Cache-Control: no-store\r\n";
    for (const auto &header : reply.headers)
        bytes += header.first + ": " + header.second + "\r\n";
    bytes += "Connection: close\r\n\r\n";
    return bytes + reply.body;
}

} // namespace

PortalServer::PortalServer(PortalState &state)
    : m_state(state)
{ }

PortalServer::~PortalServer() = default;

// Binds the portal, login and newer login ports in that order and returns false at the first one
// that cannot be bound; the site is created only after all three are bound.
bool PortalServer::listenOn(quint16 portalPort, quint16 loginPort, quint16 newLoginPort, QString *error)
{
    const std::pair<PortalHost, quint16> wanted[] = { { PortalHost::Portal, portalPort },
        { PortalHost::Login, loginPort }, { PortalHost::NewLogin, newLoginPort } };
    for (const auto &[host, port] : wanted) {
        const quint16 bound = listen(QHostAddress(QHostAddress::LocalHost), port);
        if (bound == 0) {
            if (error)
                *error = QStringLiteral("Η θύρα %1 του 127.0.0.1 δεν είναι ελεύθερη.").arg(port);
            return false;
        }
        // The port actually bound, not the one asked for (which may be 0), keys the host and forms
        // the base, so a connection's local port later finds its host.
        m_hosts.insert(bound, host);
        m_bases.insert(host, QStringLiteral("http://127.0.0.1:%1").arg(bound));
    }
    m_site = std::make_unique<PortalSite>(
        m_state, base(PortalHost::Portal), base(PortalHost::Login), base(PortalHost::NewLogin));
    return true;
}

QString PortalServer::base(PortalHost host) const
{
    return m_bases.value(host);
}

bool PortalServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    // Returning false lets the server fall back to missingHandler(), so nothing is served before
    // listenOn() has built the site.
    if (!m_site)
        return false;
    PortalHttpRequest portalRequest;
    // A port that is not in the table is treated as the portal host.
    portalRequest.host = m_hosts.value(socket->localPort(), PortalHost::Portal);
    portalRequest.method = methodName(request.method());
    portalRequest.path = request.url().path();
    portalRequest.query = QUrlQuery(request.url());
    if (request.method() == QHttpServerRequest::Method::Post)
        portalRequest.form = formFields(request.body());
    portalRequest.sessionId = cookie(request, PortalSite::SessionCookie);

    // For example "/webtax/incomefp/year2010-income-menu.do?print=E1"; delayFor() matches its
    // slow-page texts against this string.
    const QString pathAndQuery = request.url().toString(QUrl::RemoveScheme | QUrl::RemoveAuthority);
    // Recorded on arrival, before any delay, so receivedAtMs is when the request came in and not
    // when it was answered.
    m_state.record(PortalRequest { portalRequest.host, portalRequest.method, portalRequest.path, request.url().query(),
        QDateTime::currentMSecsSinceEpoch() });
    if (const int delay = m_state.delayFor(pathAndQuery); delay > 0) {
        // Answered late, as a busy server would, without holding up the requests that
        // arrive meanwhile: the frames of a frameset load side by side.
        QTimer::singleShot(delay, socket, [this, portalRequest, socket] { answer(portalRequest, socket, nullptr); });
        return true;
    }
    answer(portalRequest, socket, &request);
    return true;
}

void PortalServer::answer(const PortalHttpRequest &portalRequest, QTcpSocket *socket, const QHttpServerRequest *request)
{
    // One copy of the faults is used for the whole answer, so a fault changed meanwhile does not
    // split one reply.
    const QSet<PortalFault> faults = m_state.faults();
    if (faults.contains(PortalFault::HangingImage) && portalRequest.path == PortalPages::HangingImagePath) {
        // Never answered: the connection stays open until the browser gives up on it,
        // the portal stops, or the longest hold has passed.
        QTimer::singleShot(PortalState::HangingRequestMs, socket, [socket] { socket->abort(); });
        return;
    }

    const PortalReply reply = m_site->handle(portalRequest);
    const bool late = faults.contains(PortalFault::LateReport) && isReportPath(portalRequest.path);
    if (late || !request) {
        // Late, without holding up the other pages meanwhile.
        const QByteArray bytes = rawResponse(reply);
        // A delay of 0 when only the request object is gone; disconnectFromHost() closes the
        // connection after the pending bytes have been written.
        QTimer::singleShot(late ? m_state.lateReportMs() : 0, socket, [socket, bytes] {
            socket->write(bytes);
            socket->disconnectFromHost();
        });
        return;
    }
    QHttpServerResponse response(reply.contentType, reply.body, QHttpServerResponder::StatusCode(reply.status));
    response.addHeader(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-store"));
    for (const auto &header : reply.headers)
        response.addHeader(header.first, header.second);
    // makeResponder() needs the original request, which is why this path only runs while
    // handleRequest() is still active.
    response.write(makeResponder(*request, socket));
}

void PortalServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}
