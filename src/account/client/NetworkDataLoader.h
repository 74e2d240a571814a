#pragma once

#include "account/client/UrlDataLoading.h"

#include <QList>
#include <QSslCertificate>

#include <memory>

class QNetworkAccessManager;

namespace tarvik {

class Bundle;

// The live loader over QNetworkAccessManager: no cookies are sent or kept, no redirect is
// followed (a 3xx reaches the caller as it is, so a bearer token never travels on), the system's
// certificate store plus the configured extra CA, and answers larger than `maxReplyBytes` fail.
// Main thread only.
class NetworkDataLoader final : public UrlDataLoading {
public:
    static constexpr qint64 maxReplyBytes = 32 * 1024 * 1024;
    // Bundle key (environment override of the same name) naming an extra CA file in PEM form;
    // empty by default. `make run` and the tests point it at the local backend's CA.
    static constexpr const char* extraCAKey = "TarvikExtraCAFile";

    explicit NetworkDataLoader(QList<QSslCertificate> extraCertificates = {}, qint64 replyLimit = maxReplyBytes);
    ~NetworkDataLoader() override;
    // Trusting the CA file the bundle names, if any.
    static std::shared_ptr<NetworkDataLoader> live(const Bundle& bundle);
    // The certificates of a PEM file; empty when it cannot be read.
    static QList<QSslCertificate> certificates(const QString& path);

    QCoro::Task<HttpReply> data(HttpRequest request) override;

private:
    std::unique_ptr<QNetworkAccessManager> manager;
    QList<QSslCertificate> extra;
    qint64 limit;
};

} // namespace tarvik
