/*
 * Turns each HttpRequest into one HttpConnection exchange, and its outcome into an HttpReply or an
 * exception. The status is passed on unjudged, so an error status is a reply here and for the
 * caller to read. When JSON is asked for, the body goes through the runner before the reply is
 * handed over.
 */
#include "account/client/NetworkDataLoader.h"

#include "account/VelmoraSyncError.h"
#include "account/client/VelmoraTransportError.h"
#include "foundation/Bundle.h"
#include "foundation/qt/LiveScheduler.h"
#include "network/HttpConnection.h"

#include <QFile>

namespace tarvik {

NetworkDataLoader::NetworkDataLoader(QList<QSslCertificate> extraCertificates, qint64 replyLimit)
    : NetworkDataLoader(std::make_shared<LiveScheduler>(), std::move(extraCertificates), replyLimit)
{
}

// An empty `parser` is replaced by the thread pool, so `runner` can be called without a check.
NetworkDataLoader::NetworkDataLoader(std::shared_ptr<Scheduler> timing, QList<QSslCertificate> extraCertificates,
                                     qint64 replyLimit, BackgroundRunner parser)
    : scheduler(std::move(timing)), extra(std::move(extraCertificates)), limit(replyLimit),
      runner(parser ? std::move(parser) : threadPoolRunner())
{
}

NetworkDataLoader::~NetworkDataLoader() = default;

std::shared_ptr<NetworkDataLoader> NetworkDataLoader::live(const Bundle& bundle)
{
    // A missing key and an empty value end alike: no extra certificates.
    const auto path = bundle.string(extraCAKey).value_or("");
    return std::make_shared<NetworkDataLoader>(path.empty() ? QList<QSslCertificate> {}
                                                            : certificates(QString::fromStdString(path)));
}

QList<QSslCertificate> NetworkDataLoader::certificates(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QSslCertificate::fromData(file.readAll(), QSsl::Pem);
}

QCoro::Task<HttpReply> NetworkDataLoader::data(HttpRequest request)
{
    HttpConnection::Request exchange;
    exchange.url = request.url;
    exchange.method = request.method;
    exchange.headers = request.headers;
    exchange.body = request.body;
    exchange.idleSeconds = request.timeoutSeconds;
    exchange.deadlineSeconds = request.deadlineSeconds;
    // A request can lower the loader's limit but not raise it: with a limit of 32 MiB, 2 MiB stays
    // 2 MiB, while 0 or 64 MiB gives 32 MiB.
    const qint64 bodyLimit = request.maxBodyBytes > 0 ? std::min(request.maxBodyBytes, limit) : limit;
    exchange.limits.bodyBytes = static_cast<std::size_t>(bodyLimit);
    exchange.limits.headerBytes = static_cast<std::size_t>(maxHeaderBytes);
    exchange.extraCertificates = extra;
    const bool parseJSON = request.parseJSON;
    // Copied before the first wait: from there on the coroutine uses only its own locals and not
    // the loader's members.
    auto runner = this->runner;

    auto sent = HttpConnection::exchange(scheduler, std::move(exchange));
    HttpConnection::Result result = co_await sent;
    switch (result.outcome) {
    case HttpConnection::Outcome::answered: break;
    case HttpConnection::Outcome::failed:
    case HttpConnection::Outcome::timedOut: throw VelmoraTransportError(result.error.toStdString());
    // An answer past its bounds, or no HTTP at all, is no answer the client can use.
    case HttpConnection::Outcome::headerTooLarge:
    case HttpConnection::Outcome::bodyTooLarge:
    case HttpConnection::Outcome::malformed: throw VelmoraSyncError::message("tarvik returned an invalid response.");
    }
    HttpReply reply {std::move(result.body), result.status};
    // An empty body is not parsed here; `HttpReply::json` would do it on demand, so a caller that
    // expects no body meets no JSON failure.
    if (parseJSON && !reply.body.isEmpty()) {
        // The job holds its own reference to the bytes, so the view stays valid on the other
        // thread. A body that is not JSON does not throw here; `ParsedBody` keeps the failure
        // until `json` is called.
        auto parsing = inBackground(runner, [body = reply.body] {
            return ParsedBody::of(std::string_view(body.constData(), static_cast<std::size_t>(body.size())));
        });
        reply.parsed = co_await parsing;
    }
    co_return reply;
}

} // namespace tarvik
