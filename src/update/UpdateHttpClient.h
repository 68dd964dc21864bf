#pragma once

#include "base/Status.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QUrl>

// Time limits of the update service's requests.
struct HttpTimeouts
{
    static constexpr int DefaultMs = 10000;
    int connectMs = DefaultMs; // until the request has been sent
    int readMs = DefaultMs; // longest silence while waiting for or reading the answer
};

// The update service's HTTP client: GET only, the same header values on every
// request, cookies kept between requests, no proxy and no authentication. A request
// waits for its answer in a local event loop, so the windows stay responsive.
class UpdateHttpClient
{
public:
    static const QByteArray AcceptHeader;
    static const QByteArray UserAgent;

    explicit UpdateHttpClient(HttpTimeouts timeouts = {});

    struct Reply
    {
        Status status = Status::success();
        QByteArray body;
        // The server answered with a status line; the body counts as received work.
        bool answered = false;
    };

    // A failure for a network error, a timeout, or any status but 2xx (redirects
    // are not followed).
    Reply get(const QUrl &url);

    const HttpTimeouts &timeouts() const { return m_timeouts; }

private:
    HttpTimeouts m_timeouts;
    QNetworkAccessManager m_manager;
};
