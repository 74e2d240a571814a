#include "account/client/NetworkDataLoader.h"

#include "account/VelmoraSyncError.h"
#include "account/client/VelmoraTransportError.h"
#include "foundation/Bundle.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslConfiguration>

#include <qcoro/qcoronetworkreply.h>

namespace tarvik {

NetworkDataLoader::NetworkDataLoader(QList<QSslCertificate> extraCertificates, qint64 replyLimit)
    : manager(std::make_unique<QNetworkAccessManager>()), extra(std::move(extraCertificates)), limit(replyLimit)
{
    manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    manager->setCookieJar(nullptr);
    manager->setAutoDeleteReplies(false);
}

NetworkDataLoader::~NetworkDataLoader() = default;

std::shared_ptr<NetworkDataLoader> NetworkDataLoader::live(const Bundle& bundle)
{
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
    QNetworkRequest req(request.url);
    req.setTransferTimeout(static_cast<int>(request.timeoutSeconds * 1000));
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    req.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    req.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    req.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    req.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    for (const auto& [name, value] : request.headers)
        req.setRawHeader(name, value);
    if (!extra.isEmpty()) {
        auto tls = QSslConfiguration::defaultConfiguration();
        auto cas = tls.caCertificates();
        cas.append(extra);
        tls.setCaCertificates(cas);
        req.setSslConfiguration(tls);
    }
    std::unique_ptr<QNetworkReply> reply(manager->sendCustomRequest(req, request.method, request.body));
    bool oversized = false;
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
                     [raw = reply.get(), &oversized, max = limit](qint64 received, qint64 total) {
                         if (received > max || total > max) {
                             oversized = true;
                             raw->abort();
                         }
                     });
    co_await qCoro(reply.get()).waitForFinished();
    if (oversized)
        throw VelmoraSyncError::message("tarvik returned an invalid response.");
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const auto error = reply->error();
    // An HTTP status of any kind is an answer; only failures without one are transport errors.
    if (!status.isValid()) {
        if (error != QNetworkReply::NoError)
            throw VelmoraTransportError(reply->errorString().toStdString());
        co_return HttpReply {reply->readAll(), 0};
    }
    co_return HttpReply {reply->readAll(), status.toInt()};
}

} // namespace tarvik
