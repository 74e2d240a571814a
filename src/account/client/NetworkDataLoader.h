#pragma once

#include "account/client/UrlDataLoading.h"
#include "foundation/qt/BackgroundWork.h"

#include <QList>
#include <QSslCertificate>

#include <memory>

namespace tarvik {

class Bundle;
class Scheduler;

// The live loader: each request an HTTP/1.1 exchange of its own (HttpConnection) with no cookies,
// no redirect followed (a 3xx reaches the caller as it is, so a bearer token never travels on),
// the system's certificate store plus the configured extra CA. Bounded in time and size: the
// request's deadline and idle limit run on the scheduler, headers are read up to
// `maxHeaderBytes`, and a body larger than the request's `maxBodyBytes` (or the loader's limit)
// fails. A body asked for as JSON is parsed through `runner`, off the main thread.
// Main thread only.
class NetworkDataLoader final : public UrlDataLoading {
public:
    static constexpr qint64 maxReplyBytes = 32 * 1024 * 1024;
    static constexpr qint64 maxHeaderBytes = 64 * 1024;
    // Bundle key (environment override of the same name) naming an extra CA file in PEM form;
    // empty by default. `make run` and the tests point it at the local backend's CA.
    static constexpr const char* extraCAKey = "TarvikExtraCAFile";

    // Timed by a live scheduler of its own.
    explicit NetworkDataLoader(QList<QSslCertificate> extraCertificates = {}, qint64 replyLimit = maxReplyBytes);
    NetworkDataLoader(std::shared_ptr<Scheduler> scheduler, QList<QSslCertificate> extraCertificates,
                      qint64 replyLimit = maxReplyBytes, BackgroundRunner runner = threadPoolRunner());
    ~NetworkDataLoader() override;
    // Trusting the CA file the bundle names, if any.
    static std::shared_ptr<NetworkDataLoader> live(const Bundle& bundle);
    // The certificates of a PEM file; empty when it cannot be read.
    static QList<QSslCertificate> certificates(const QString& path);

    QCoro::Task<HttpReply> data(HttpRequest request) override;

private:
    std::shared_ptr<Scheduler> scheduler;
    QList<QSslCertificate> extra;
    qint64 limit;
    BackgroundRunner runner;
};

} // namespace tarvik
