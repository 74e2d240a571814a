/*
 * Carries out one HTTP/1.1 request over a socket of its own and reports one Result. start() checks
 * the request, sets two time limits and connects; send() writes the bytes once the connection is
 * ready, and readAvailable() feeds what arrives to the response reader. A full answer, a socket
 * error, a closed connection or a time limit all lead to finish(), where the first to arrive
 * decides and later ones are ignored. exchange() wraps this as a coroutine that owns the
 * connection.
 */
#include "network/HttpConnection.h"

#include "foundation/Scheduler.h"

#include <QSslConfiguration>
#include <QSslSocket>

#include <qcoro/qcorosignal.h>

namespace tarvik {

namespace {

// Read in pieces so one turn of the event loop never holds more than this in flight.
constexpr qint64 readPiece = 64 * 1024;

// A CR or LF inside a value would end its line early and turn the rest into a header of its own.
bool safeInHeader(const QByteArray& text)
{
    return !text.contains('\r') && !text.contains('\n') && !text.contains('\0');
}

// Headers the connection writes itself.
bool ownHeader(const QByteArray& name)
{
    for (const char* own : {"host", "content-length", "connection", "transfer-encoding"}) {
        if (name.compare(own, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

struct LaterDelete {
    void operator()(QObject* object) const { object->deleteLater(); }
};

} // namespace

HttpConnection::HttpConnection(Scheduler& owner, Request given, QObject* parent)
    : QObject(parent), scheduler(owner), request(std::move(given)),
      reader(request.limits, request.method.compare("HEAD", Qt::CaseInsensitive) == 0)
{
}

HttpConnection::~HttpConnection() = default;

// The whole request as it goes on the wire, or nothing when a part of it cannot be written; one
// bad header refuses the request rather than being dropped.
std::optional<QByteArray> HttpConnection::requestBytes(const Request& request)
{
    const QUrl& url = request.url;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")) || url.host().isEmpty())
        return std::nullopt;
    if (!safeInHeader(request.method) || request.method.isEmpty() || request.method.contains(' '))
        return std::nullopt;
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += "?" + url.query(QUrl::FullyEncoded).toLatin1();
    if (!safeInHeader(target) || target.contains(' '))
        return std::nullopt;
    const int defaultPort = scheme == QLatin1String("https") ? 443 : 80;
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    // An IPv6 host contains colons itself, so it needs brackets to stand apart from a port.
    if (host.contains(':'))
        host = "[" + host + "]";
    // The port is named only when it is not the scheme's own: 8443 over https is added, 443 is
    // not.
    if (url.port(defaultPort) != defaultPort)
        host += ":" + QByteArray::number(url.port());

    QByteArray out = request.method + " " + target + " HTTP/1.1\r\nHost: " + host + "\r\n";
    for (const auto& [name, value] : request.headers) {
        // Checked before the connection's own headers are skipped, so a malformed Host value still
        // refuses the request, while a well-formed one is silently replaced.
        if (name.isEmpty() || !safeInHeader(name) || name.contains(':') || !safeInHeader(value))
            return std::nullopt;
        if (ownHeader(name))
            continue;
        out += name + ": " + value + "\r\n";
    }
    // These methods state a length even for an empty body, as "Content-Length: 0"; a GET without a
    // body states none.
    const bool sendsBody = !request.body.isEmpty() || request.method == "POST" || request.method == "PUT" ||
                           request.method == "PATCH";
    if (sendsBody)
        out += "Content-Length: " + QByteArray::number(request.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += request.body;
    return out;
}

void HttpConnection::start()
{
    if (socket || done)
        return;
    // Checked before any socket exists, because send() dereferences the same result without
    // looking. finish() emits `finished` from within start() here.
    if (!requestBytes(request)) {
        finish(Outcome::failed, QStringLiteral("The request is not valid."));
        return;
    }
    // Covers the whole exchange, connecting included, and is never restarted, so a server that
    // keeps sending slowly still runs into it.
    deadline = scheduler.after(request.deadlineSeconds, [this] { finish(Outcome::timedOut, QString::fromLatin1(timedOutText)); });
    restartIdle();
    socket = new QSslSocket(this);
    // Once this much lies unread, Qt stops taking more from the network until readAvailable() has
    // drained it.
    socket->setReadBufferSize(readPiece);
    connect(socket, &QSslSocket::readyRead, this, &HttpConnection::readAvailable);
    connect(socket, &QSslSocket::disconnected, this, &HttpConnection::ended);
    connect(socket, &QSslSocket::errorOccurred, this, [this](QAbstractSocket::SocketError code) {
        // The server closing its side can be the normal end of an answer, so the reader gets to
        // judge it.
        if (code == QAbstractSocket::RemoteHostClosedError)
            ended();
        else
            finish(Outcome::failed, socket->errorString());
    });
    const QString host = request.url.host();
    const bool tls = request.url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    if (tls) {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        if (!request.extraCertificates.isEmpty()) {
            auto authorities = configuration.caCertificates();
            // Added to the default authorities, not put in their place, on a configuration used by
            // this socket alone.
            authorities.append(request.extraCertificates);
            configuration.setCaCertificates(authorities);
        }
        configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
        configuration.setAllowedNextProtocols({QByteArrayLiteral("http/1.1")});
        socket->setSslConfiguration(configuration);
        // `connected` would come before the TLS handshake is done; the request has to wait for
        // `encrypted`.
        connect(socket, &QSslSocket::encrypted, this, &HttpConnection::send);
        socket->connectToHostEncrypted(host, static_cast<quint16>(request.url.port(443)));
    } else {
        connect(socket, &QSslSocket::connected, this, &HttpConnection::send);
        socket->connectToHost(host, static_cast<quint16>(request.url.port(80)));
    }
}

void HttpConnection::send()
{
    if (done)
        return;
    restartIdle();
    socket->write(*requestBytes(request));
}

// Called at start, on sending and for each piece read, so it measures silence, not total time.
void HttpConnection::restartIdle()
{
    idle = scheduler.after(request.idleSeconds, [this] { finish(Outcome::timedOut, QString::fromLatin1(timedOutText)); });
}

void HttpConnection::readAvailable()
{
    // Loops until the buffer is empty, since Qt need not signal again for bytes already waiting.
    // finish() aborts the socket and replaces the reader, so each ending returns at once.
    while (!done && socket->bytesAvailable() > 0) {
        const QByteArray piece = socket->read(readPiece);
        if (piece.isEmpty())
            break;
        restartIdle();
        switch (reader.feed(std::string_view(piece.constData(), static_cast<std::size_t>(piece.size())))) {
        case HttpResponseReader::State::reading: break;
        case HttpResponseReader::State::complete: finish(Outcome::answered); return;
        case HttpResponseReader::State::failed:
            switch (reader.failure()) {
            case HttpResponseReader::Failure::headerTooLarge: finish(Outcome::headerTooLarge); return;
            case HttpResponseReader::Failure::bodyTooLarge: finish(Outcome::bodyTooLarge); return;
            default: finish(Outcome::malformed); return;
            }
        }
    }
}

void HttpConnection::ended()
{
    if (done)
        return;
    // Bytes may still be buffered when the connection closes; they are read before the answer is
    // judged complete or cut short.
    readAvailable();
    if (done)
        return;
    if (reader.close() == HttpResponseReader::State::complete)
        finish(Outcome::answered);
    else
        finish(Outcome::failed, QStringLiteral("The network connection was lost."));
}

void HttpConnection::finish(Outcome how, QString error)
{
    if (done)
        return;
    done = true;
    deadline.cancel();
    idle.cancel();
    outcome.outcome = how;
    outcome.error = std::move(error);
    // Only an answered request carries status, headers and body. They are copied before the reader
    // is replaced below.
    if (how == Outcome::answered) {
        outcome.status = reader.status();
        for (const auto& [name, value] : reader.headers())
            outcome.headers.append({QByteArray::fromStdString(name), QByteArray::fromStdString(value)});
        outcome.body = QByteArray::fromStdString(reader.body());
    }
    reader = HttpResponseReader(request.limits);
    if (socket) {
        // Disconnected first, as abort() can itself emit signals that lead back into ended().
        socket->disconnect(this);
        socket->abort();
    }
    emit finished();
}

QCoro::Task<HttpConnection::Result> HttpConnection::exchange(std::shared_ptr<Scheduler> scheduler, Request request)
{
    // Deleted at a later turn: `finished` may come from inside one of its own handlers.
    const std::unique_ptr<HttpConnection, LaterDelete> connection(new HttpConnection(*scheduler, std::move(request)));
    connection->start();
    // start() may already have finished, and waiting for a signal that has been emitted would
    // never resume.
    if (!connection->isFinished()) {
        auto ending = qCoro(connection.get(), &HttpConnection::finished);
        co_await ending;
    }
    co_return connection->result();
}

} // namespace tarvik
