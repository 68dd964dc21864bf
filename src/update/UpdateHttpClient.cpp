/*
 * Performs one blocking GET for the update service and turns its result into a Reply. Each request
 * carries fixed Accept and User-Agent headers, bypasses the cache, uses no proxy and follows no
 * redirect. It then waits in a local event loop until the reply finishes. Two limits bound the
 * wait: a connect timer that stops once the request is sent or headers arrive, and Qt's transfer
 * timeout for silence after that. The Reply keeps the body even when its status is a failure.
 */
#include "update/UpdateHttpClient.h"

#include <QEventLoop>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTimer>

#include <memory>

const QByteArray UpdateHttpClient::AcceptHeader("text/html, */*");
const QByteArray UpdateHttpClient::UserAgent("Mozilla/3.0 (compatible; Indy Library)");

UpdateHttpClient::UpdateHttpClient(HttpTimeouts timeouts)
    : m_timeouts(timeouts)
{
    m_manager.setProxy(QNetworkProxy::NoProxy);
    // The manager-wide policy and the per-request attribute both say manual, so a redirect answer
    // is returned as it is and fails the 2xx check.
    m_manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

namespace {

// Hands the reply to deleteLater when the unique_ptr leaves scope, so the reply is freed once
// control is back in an event loop.
struct LaterDeleter
{
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};

} // namespace

UpdateHttpClient::Reply UpdateHttpClient::get(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setRawHeader("Accept", AcceptHeader);
    request.setRawHeader("User-Agent", UserAgent);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // Restarted whenever bytes move, so it limits silence, not the whole download.
    request.setTransferTimeout(m_timeouts.readMs);

    std::unique_ptr<QNetworkReply, LaterDeleter> reply(m_manager.get(request));
    QNetworkReply *r = reply.get();

    bool connectTimedOut = false;
    QTimer connectTimer;
    connectTimer.setSingleShot(true);
    // Fires only if neither requestSent nor metaDataChanged stopped the timer first. The flag
    // tells this abort apart from the transfer timeout, because both end with a cancel error.
    QObject::connect(&connectTimer, &QTimer::timeout, r, [&connectTimedOut, r] {
        connectTimedOut = true;
        r->abort();
    });
    QObject::connect(r, &QNetworkReply::requestSent, &connectTimer, &QTimer::stop);
    QObject::connect(r, &QNetworkReply::metaDataChanged, &connectTimer, &QTimer::stop);
    connectTimer.start(m_timeouts.connectMs);

    QEventLoop loop;
    QObject::connect(r, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that is already finished has emitted finished before the connection, so exec is
    // skipped rather than left waiting for a signal that has passed.
    if (!r->isFinished())
        loop.exec();
    connectTimer.stop();

    Reply result;
    const QVariant statusCode = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Taken from the presence of an HTTP status code, so a read timeout after the status line
    // still counts as answered.
    result.answered = statusCode.isValid();
    result.body = r->readAll();
    const QString address = url.toString(QUrl::RemoveUserInfo);
    // Checked in order: the connect timeout first, because its abort also reports
    // OperationCanceledError; then the transfer timeout; then any other network error; then a
    // status outside 200..299. Seconds are shown as milliseconds / 1000.0, so 10000 gives "10" and
    // 2500 gives "2.5".
    if (connectTimedOut) {
        result.status = Status::failure(QStringLiteral("Η σύνδεση με το %1 δεν έγινε μέσα σε %2 δευτερόλεπτα.")
                                            .arg(address)
                                            .arg(m_timeouts.connectMs / 1000.0));
    } else if (r->error() == QNetworkReply::OperationCanceledError) {
        result.status = Status::failure(
            QStringLiteral("Το %1 δεν απάντησε μέσα σε %2 δευτερόλεπτα.").arg(address).arg(m_timeouts.readMs / 1000.0));
    } else if (r->error() != QNetworkReply::NoError) {
        result.status = Status::failure(QStringLiteral("Σφάλμα στο %1: %2").arg(address, r->errorString()));
    } else if (const int code = statusCode.toInt(); code < 200 || code > 299) {
        result.status = Status::failure(QStringLiteral("Το %1 απάντησε με την κατάσταση %2.").arg(address).arg(code));
    }
    // When no branch matched, status keeps its default of success.
    return result;
}
