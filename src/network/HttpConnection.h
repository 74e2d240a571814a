#pragma once

#include "foundation/ScheduledWork.h"
#include "network/HttpResponseReader.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <memory>

class QSslSocket;

namespace tarvik {

class Scheduler;

// One HTTP/1.1 request over a connection of its own ("Connection: close"), bounded in time and
// size: a deadline for the whole exchange and a limit on the wait for the next byte, both on the
// given scheduler, and the answer's headers and body read within their limits
// (HttpResponseReader), so a server that drips, or sends an endless header or body, costs a
// bounded time and memory. No redirect is followed and no cookie is kept: a 3xx is an answer like
// any other. https trusts the system's certificates plus `extraCertificates`. Main thread only.
class HttpConnection final : public QObject {
    Q_OBJECT

public:
    struct Request {
        QUrl url;
        QByteArray method = "GET";
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        // The longest wait for the next byte, and for the whole exchange, in seconds.
        double idleSeconds = 60;
        double deadlineSeconds = 60;
        HttpResponseReader::Limits limits;
        QList<QSslCertificate> extraCertificates;
    };
    enum class Outcome { answered, failed, timedOut, headerTooLarge, bodyTooLarge, malformed };
    struct Result {
        Outcome outcome = Outcome::failed;
        int status = 0;
        // Names in lower case.
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        // What went wrong, for a failure of the connection.
        QString error;
    };
    static constexpr const char* timedOutText = "The request timed out.";

    // `scheduler` must outlive the connection.
    HttpConnection(Scheduler& scheduler, Request request, QObject* parent = nullptr);
    ~HttpConnection() override;

    void start();
    bool isFinished() const { return done; }
    const Result& result() const { return outcome; }
    // The bytes sent for `request`; none when a header name or value could change the request
    // (a line break or a NUL in it), or the address is not http(s) with a host.
    static std::optional<QByteArray> requestBytes(const Request& request);

    // Starts a connection and waits for its end.
    static QCoro::Task<Result> exchange(std::shared_ptr<Scheduler> scheduler, Request request);

signals:
    void finished();

private:
    void send();
    void readAvailable();
    void ended();
    void finish(Outcome outcome, QString error = {});
    void restartIdle();

    Scheduler& scheduler;
    Request request;
    HttpResponseReader reader;
    QSslSocket* socket = nullptr;
    ScheduledWork deadline;
    ScheduledWork idle;
    bool done = false;
    Result outcome;
};

} // namespace tarvik
