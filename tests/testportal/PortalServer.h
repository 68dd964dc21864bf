#pragma once

#include "testportal/PortalState.h"

#include <QAbstractHttpServer>
#include <QMap>

#include <memory>

class PortalSite;

// The HTTP side of the local portal: one server listening on 127.0.0.1 on three
// ports, one per host, handing each request to the site. It lives in the portal's
// own thread, so a slow page blocks nobody else.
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
    PortalState &m_state;
    QMap<quint16, PortalHost> m_hosts;
    QMap<PortalHost, QString> m_bases;
    std::unique_ptr<PortalSite> m_site;
};
