#pragma once

#include "base/HostConfig.h"

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// A small web server on 127.0.0.1 for browser tests: each path answers with the
// content set for it (the query is ignored), anything else with 404.
class PageServer : public QAbstractHttpServer
{
public:
    PageServer();

    // "http://127.0.0.1:PORT"
    QString base() const { return m_base; }
    QString url(const QString &path) const { return m_base + path; }
    // Every host of the program (portal, logins, update service) at this server.
    HostConfig hosts() const
    {
        HostConfig config;
        config.portalBase = config.loginBase = config.newLoginBase = config.updateBase = m_base;
        return config;
    }

    void setPage(const QString &path, const QString &html);
    void setContent(const QString &path, const QByteArray &mimeType, const QByteArray &body);
    void remove(const QString &path);
    // Requests of that path are never answered: the connection stays open until the
    // browser gives it up or the server goes.
    void setHanging(const QString &path);

    // Paths asked for, in order.
    const QStringList &requests() const { return m_requests; }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    struct Content
    {
        QByteArray mimeType;
        QByteArray body;
    };
    QHash<QString, Content> m_content;
    QSet<QString> m_hanging;
    QStringList m_requests;
    QString m_base;
};
