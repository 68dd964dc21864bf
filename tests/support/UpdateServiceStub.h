#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QTcpServer>

class QTcpSocket;

// A small HTTP server on 127.0.0.1 standing in for the maker's update service.
// Each path (with its query) gets a canned answer; other paths get 404. Every
// request is recorded with its headers.
class UpdateServiceStub : public QObject
{
    Q_OBJECT

public:
    struct Answer
    {
        Answer() = default;
        Answer(int httpStatus, const QByteArray &answerBody, int delayBeforeMs = 0)
            : status(httpStatus)
            , body(answerBody)
            , delayMs(delayBeforeMs)
        { }

        int status = 200;
        QByteArray body;
        int delayMs = 0; // wait before answering
        bool never = false; // accept the request and never answer
        QList<QPair<QByteArray, QByteArray>> headers; // extra response headers
    };

    struct Request
    {
        QByteArray method;
        QByteArray target; // path and query as sent
        QHash<QByteArray, QByteArray> headers; // lower-case names
    };

    explicit UpdateServiceStub(QObject *parent = nullptr);
    ~UpdateServiceStub() override;

    // "http://127.0.0.1:<port>"
    QString baseAddress() const;

    // Sets the answer for "/versions/KEROVAN2026/" + name.
    void answer(const QByteArray &name, const Answer &answer);
    void answer(const QByteArray &name, const QByteArray &body) { answer(name, Answer { 200, body }); }
    void remove(const QByteArray &name);

    QList<Request> requests;
    // The names (after the service folder) asked for, in order.
    QList<QByteArray> askedNames() const;

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void respond(QTcpSocket *socket, const Answer &answer);

    QTcpServer m_server;
    QHash<QByteArray, Answer> m_answers;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};
