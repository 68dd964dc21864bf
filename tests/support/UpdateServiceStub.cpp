/*
 * Serves canned HTTP answers from a TCP server on the loopback address. Each accepted socket gets
 * a byte buffer in m_buffers, and onReadyRead gathers bytes until a blank line ends the header. It
 * then parses the request line and headers, records the request and looks up an answer by the
 * exact target. respond writes the status, headers and body and closes the connection. Answers are
 * keyed by Folder plus a name, so answer, remove and askedNames all deal in names relative to that
 * folder.
 */
#include "support/UpdateServiceStub.h"

#include <QTcpSocket>
#include <QTimer>

namespace {

const QByteArray Folder("/versions/KEROVAN2026/");

// Gives the reason phrase for the status line; any status not listed gets the generic phrase
// "Status".
QByteArray reasonOf(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

UpdateServiceStub::UpdateServiceStub(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &UpdateServiceStub::onNewConnection);
    // Port 0 lets the system choose a free port, which baseAddress reads back.
    m_server.listen(QHostAddress::LocalHost, 0);
}

UpdateServiceStub::~UpdateServiceStub()
{
    // The key list is copied first so that entries the disconnected handler removes from m_buffers
    // cannot disturb the loop.
    const QList<QTcpSocket *> sockets = m_buffers.keys();
    for (QTcpSocket *socket : sockets)
        socket->abort();
}

QString UpdateServiceStub::baseAddress() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

void UpdateServiceStub::answer(const QByteArray &name, const Answer &answer)
{
    m_answers.insert(Folder + name, answer);
}

void UpdateServiceStub::remove(const QByteArray &name)
{
    m_answers.remove(Folder + name);
}

QList<QByteArray> UpdateServiceStub::askedNames() const
{
    QList<QByteArray> names;
    // A target inside the folder loses its prefix and keeps its query, so
    // "/versions/KEROVAN2026/a?x=1" gives "a?x=1". Any other target is kept whole.
    for (const Request &request : requests)
        names.append(request.target.startsWith(Folder) ? request.target.mid(Folder.size()) : request.target);
    return names;
}

void UpdateServiceStub::onNewConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // Parenting sockets to the stub ties their lifetime to it even when they never disconnect.
        socket->setParent(this);
        m_buffers.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void UpdateServiceStub::onReadyRead(QTcpSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    // Only the header block is parsed; any request body stays in the buffer. Lines are split on
    // '\n' and trimmed, which removes each '\r'.
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    // Bytes after the blank line stay buffered for a later header block on the same socket.
    buffer.remove(0, end + 4);

    Request request;
    // A malformed request line leaves method or target empty, because value() returns an empty
    // array for a missing part.
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        // A colon at position 0, or no colon at all, means no name, so the line is skipped.
        if (colon > 0)
            request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    requests.append(request);

    const auto found = m_answers.constFind(request.target);
    // The lookup includes the query, so "a?x=1" and "a" are different entries. An unknown target
    // gets 404 with the body "not here".
    const Answer answer = found != m_answers.constEnd() ? *found : Answer { 404, "not here" };
    // A request marked never is still recorded, but the socket stays open with no reply.
    if (answer.never)
        return;
    // The socket is the timer's context, so a socket deleted before the delay ends never receives
    // the reply.
    if (answer.delayMs > 0)
        QTimer::singleShot(answer.delayMs, socket, [this, socket, answer] { respond(socket, answer); });
    else
        respond(socket, answer);
}

void UpdateServiceStub::respond(QTcpSocket *socket, const Answer &answer)
{
    // Content-Length is the body's byte count. The extra headers follow the fixed ones, and
    // "Connection: close" always comes last before the blank line.
    QByteArray response = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reasonOf(answer.status) + "\r\n";
    response += "Content-Type: text/html\r\n";
    response += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    for (const auto &header : answer.headers)
        response += header.first + ": " + header.second + "\r\n";
    response += "Connection: close\r\n\r\n";
    response += answer.body;
    socket->write(response);
    // disconnectFromHost waits until the written bytes are sent before closing.
    socket->disconnectFromHost();
}
