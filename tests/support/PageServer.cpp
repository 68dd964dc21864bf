/*
 * Serves the pages registered by path from a listener on a free local port; each request is
 * logged, then left open when its path hangs, answered from the content table, or passed on to the
 * 404 handler.
 */
#include "support/PageServer.h"

#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QUrl>

PageServer::PageServer()
{
    // Port 0 lets the system pick a free port; listen returns the one chosen.
    const quint16 port = listen(QHostAddress::LocalHost, 0);
    m_base = QStringLiteral("http://127.0.0.1:%1").arg(port);
}

void PageServer::setPage(const QString &path, const QString &html)
{
    setContent(path, QByteArrayLiteral("text/html; charset=utf-8"), html.toUtf8());
}

void PageServer::setContent(const QString &path, const QByteArray &mimeType, const QByteArray &body)
{
    m_content.insert(path, Content { mimeType, body });
}

void PageServer::remove(const QString &path)
{
    m_content.remove(path);
    m_hanging.remove(path);
}

// A path is either served or hanging: setting it hanging removes its content.
void PageServer::setHanging(const QString &path)
{
    m_content.remove(path);
    m_hanging.insert(path);
}

bool PageServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    const QString path = request.url().path();
    m_requests.append(path);
    if (m_hanging.contains(path))
        return true;
    const auto found = m_content.constFind(path);
    // Returning false sends the request on to missingHandler, which answers 404.
    if (found == m_content.constEnd())
        return false;
    QHttpServerResponder responder = makeResponder(request, socket);
    responder.write(found->body,
        { { QByteArrayLiteral("Content-Type"), found->mimeType },
            { QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-store") } });
    return true;
}

void PageServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    makeResponder(request, socket)
        .write(QByteArrayLiteral("<html><body>404</body></html>"), "text/html",
            QHttpServerResponder::StatusCode::NotFound);
}
