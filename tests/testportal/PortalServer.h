#pragma once

#include "testportal/PortalState.h"

#include <QAbstractHttpServer>
#include <QMap>

#include <memory>

class PortalSite;
struct PortalHttpRequest;

// The HTTP side of the local portal: one server listening on 127.0.0.1 on three
// ports, one per host, handing each request to the site. It lives in the portal's
// own thread; a slow page is answered late without blocking the others.
class PortalServer : public QAbstractHttpServer
{
public:
    explicit PortalServer(PortalState &state);
    ~PortalServer() override;

    // A port of 0 takes a free one. Returns false with a reason when a port is taken.
    bool listenOn(quint16 portalPort, quint16 loginPort, quint16 newLoginPort, QString *error);

    QString base(PortalHost host) const;

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    // The site's reply to one request, written through the server's responder while
    // handleRequest() runs (request given) or straight to the connection afterwards.
    void answer(const PortalHttpRequest &portalRequest, QTcpSocket *socket, const QHttpServerRequest *request);

    PortalState &m_state;
    QMap<quint16, PortalHost> m_hosts;
    QMap<PortalHost, QString> m_bases;
    std::unique_ptr<PortalSite> m_site;
};
