#include "localbackend/LocalBackend.h"

#include "foundation/SqliteDatabase.h"
#include "foundation/Sha256.h"

#include <QDir>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTimer>
#include <QUrlQuery>

#include <stdexcept>

namespace tarvik::localbackend {

namespace {

// Bounds what one connection can make the backend hold, header and body together. A larger request
// is cut off without an answer.
constexpr qsizetype maxRequestBytes = 64 * 1024 * 1024;

// A status not listed still gets a phrase, so the status line keeps its three parts.
const char* reasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 204: return "No Content";
    case 302: return "Found";
    case 307: return "Temporary Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 409: return "Conflict";
    case 410: return "Gone";
    case 413: return "Payload Too Large";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

QString decoded(const QString& segment)
{
    return QUrl::fromPercentEncoding(segment.toUtf8());
}

// `mkdtemp` writes the generated name over the X's, so it needs a buffer it may change, and the
// path is read back from that same buffer.
std::filesystem::path temporaryFolder()
{
    const QString base = QDir::tempPath() + QStringLiteral("/tarvik-local-backend-XXXXXX");
    QByteArray pattern = base.toLocal8Bit();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("local backend: cannot make a temporary folder");
    return std::filesystem::path(pattern.toStdString());
}

} // namespace

// The scheme is matched with its capital and its space, 7 characters in all, and the rest is the
// token. "bearer abc" gives none; "Bearer " with nothing after it gives an empty token, not none.
std::optional<std::string> LocalRequest::bearer() const
{
    const QByteArray value = header("authorization");
    if (!value.startsWith("Bearer "))
        return std::nullopt;
    return value.mid(7).toStdString();
}

Json LocalRequest::json() const
{
    try {
        Json j = json::decode(body.toStdString());
        // An array or a bare value becomes an empty object too, so handlers can look up members
        // without checking the type of the body.
        return j.is_object() ? j : Json::object();
    } catch (const std::exception&) {
        // fallback: a body that is not JSON reads as an empty object; each route checks its own fields.
        return Json::object();
    }
}

LocalBackend::LocalBackend() : LocalBackend(Options {}) {}

LocalBackend::LocalBackend(Options given) : options(std::move(given))
{
    // Only a folder made here is noted in `ownFolder`, the one the destructor removes. A folder
    // given in the options is left in place.
    if (options.folder.empty())
        ownFolder = temporaryFolder();
    const auto folder = options.folder.empty() ? ownFolder : options.folder;
    authority = TestAuthority::keptIn(folder);
    ca = folder / "ca.pem";
    // Loading replaces the whole document, so it must come before `installStandardEndpoints`:
    // defaults written earlier would be lost.
    load();

    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(QByteArray::fromStdString(authority.serverCertificate), QSsl::Pem));
    tls.setPrivateKey(QSslKey(QByteArray::fromStdString(authority.serverKey), QSsl::Ec, QSsl::Pem));
    // Concerns the client's side only: clients are not asked for a certificate. Whether they check
    // the server's is up to them.
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    serverTLS = tls;
    server = std::make_unique<QSslServer>();
    server->setSslConfiguration(tls);
    // `QSslServer` queues a socket once its TLS handshake is done, and this signal reports that;
    // `newConnection` would come too early.
    connect(server.get(), &QTcpServer::pendingConnectionAvailable, this, &LocalBackend::accept);
    // Port 0 lets the system pick a free port, which `baseURL` reads back from the server.
    if (!server->listen(QHostAddress::LocalHost, options.port))
        throw std::runtime_error("local backend: cannot listen: " + server->errorString().toStdString());
    installStandardEndpoints(*this);
}

LocalBackend::~LocalBackend()
{
    // Every test makes a backend: a folder left behind per run fills the temporary folder.
    if (!ownFolder.empty()) {
        // The overload with an error code does not throw when a file cannot be removed, which
        // matters in a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(ownFolder, ignored);
    }
}

QUrl LocalBackend::baseURL() const
{
    return QUrl(QStringLiteral("https://127.0.0.1:%1/").arg(server->serverPort()));
}

// The base already ends in a slash, so `path` comes without one: "uploads/a-1", not
// "/uploads/a-1".
QUrl LocalBackend::url(const QString& path) const
{
    return QUrl(baseURL().toString() + path);
}

// Registering the same method and pattern again replaces the earlier handler. Patterns are
// compared as text, so "{id}" and "{key}" in the same place make two routes, and `match` then
// prefers the later one. Do not call this from a running handler: `respond` holds a pointer into
// `routes` meanwhile.
void LocalBackend::route(const QByteArray& method, const QString& pattern, Handler handler)
{
    const QStringList segments = pattern.split(u'/');
    routes.erase(std::remove_if(routes.begin(), routes.end(),
                                [&](const Route& r) { return r.method == method && r.segments == segments; }),
                 routes.end());
    routes.push_back({method, segments, std::move(handler)});
}

// Prefixes have no leading slash and are tried in the order registered; the first that fits wins,
// not the longest.
void LocalBackend::upgrade(const QString& prefix, UpgradeHandler handler)
{
    upgrades.emplace_back(prefix, std::move(handler));
}

// True tells `read` to leave the socket alone, because it has been handed over, refused or must
// wait for more bytes. False means an ordinary request, with its bytes still unread.
bool LocalBackend::handOver(QSslSocket* socket)
{
    // Only a request not yet begun can go: its bytes must stay in the socket for the new owner.
    if (upgrades.empty() || !socket->property("buffer").toByteArray().isEmpty())
        return false;
    const QByteArray peeked = socket->peek(std::min<qint64>(socket->bytesAvailable(), maxRequestBytes));
    if (!peeked.startsWith("GET /"))
        return false;
    const qsizetype end = peeked.indexOf("\r\n\r\n");
    if (end < 0) {
        // Wait for the rest of a request that may be an upgrade, leaving it unread.
        for (const auto& entry : upgrades) {
            const QByteArray start = "GET /" + entry.first.toUtf8();
            // With the prefix "v1/live", the bytes "GET /v1/li" may still become a match and are
            // waited for, while "GET /v1/me" cannot and goes to `read` at once.
            if (peeked.startsWith(start) || start.startsWith(peeked))
                return true;
        }
        return false;
    }
    const QList<QByteArray> lines = peeked.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    std::map<QByteArray, QByteArray> headers;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        // Names are stored in lower case, which the lookups rely on. Lines without a name before
        // the colon are skipped.
        if (colon > 0)
            headers[line.left(colon).trimmed().toLower()] = line.mid(colon + 1).trimmed();
    }
    const auto upgradeHeader = headers.find("upgrade");
    if (first.size() < 2 || upgradeHeader == headers.end() || upgradeHeader->second.toLower() != "websocket")
        return false;
    // The qualified name is needed: the variable being declared hides the member function of the
    // same name.
    LocalRequest request = LocalBackend::request(first[0], first[1], std::move(headers), {});
    for (const auto& [prefix, handler] : upgrades) {
        if (!request.path.startsWith(prefix))
            continue;
        // Upgrades never reach `respond`, which records the other requests, so they are recorded
        // here for `requestsTo` to find.
        received.push_back(request);
        // The backend stops reading first: the new owner may read the handshake at once.
        socket->disconnect(this);
        // From here on the new owner decides when the socket is deleted.
        QObject::disconnect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        // A returned response means the handler did not take the socket. It is then the backend's
        // again: its deletion is set up once more, the request that was only peeked at is thrown
        // away, and the refusal goes out like any other answer.
        if (auto refusal = handler(socket, request)) {
            connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
            socket->readAll();
            write(socket, *refusal);
        }
        return true;
    }
    return false;
}

// Faults are tried in the order planted. `path` may be a real path or a route's pattern, so
// "v1/activities/{id}" hits every id that route serves.
void LocalBackend::fail(const QByteArray& method, const QString& path, LocalFault fault)
{
    faults.push_back({method, path, std::move(fault)});
}

void LocalBackend::clearFaults()
{
    faults.clear();
}

// A missing section, or one that is not an object, becomes an empty object. The reference points
// into the document, so what is written through it is saved with the next `persist`.
Json& LocalBackend::section(const std::string& name)
{
    Json& member = document[name];
    if (!member.is_object())
        member = Json::object();
    return member;
}

// A segment in braces stands for any one segment, whatever its name: "v1/activities/{id}/complete"
// finds "v1/activities/a-1/complete". Requests that got a 404 or a fault are found too, as they
// are recorded before they are answered.
std::vector<LocalRequest> LocalBackend::requestsTo(const QByteArray& method, const QString& pattern) const
{
    std::vector<LocalRequest> found;
    const QStringList wanted = pattern.split(u'/');
    for (const auto& request : received) {
        if (request.method != method)
            continue;
        const QStringList got = request.path.split(u'/');
        bool same = got.size() == wanted.size();
        for (qsizetype i = 0; same && i < got.size(); ++i)
            same = (wanted[i].startsWith(u'{') && wanted[i].endsWith(u'}')) || wanted[i] == got[i];
        if (same)
            found.push_back(request);
    }
    return found;
}

// Gives an empty string when no code is stored. The lookup goes through `find` because the
// document is const here and `[]` could not add a missing member.
std::string LocalBackend::reviewCode() const
{
    const auto& accounts = document.find("accounts");
    if (accounts != document.end() && accounts->contains("reviewCode"))
        return (*accounts)["reviewCode"].get<std::string>();
    return {};
}

// Without a state file the document lives in memory only. In a new file there is no row yet, and
// the document stays as it was.
void LocalBackend::load()
{
    if (!options.stateFile)
        return;
    auto db = SqliteDatabase::open(*options.stateFile);
    db.execute("CREATE TABLE IF NOT EXISTS state (id INTEGER PRIMARY KEY, json TEXT NOT NULL)");
    auto read = db.prepare("SELECT json FROM state WHERE id = 1");
    if (read.step()) {
        if (const auto text = read.text(0))
            document = json::decode(*text);
    }
}

// The whole document goes into the single row with id 1, replacing the one before, so the file
// holds the latest state and no past ones.
void LocalBackend::persist()
{
    if (!options.stateFile)
        return;
    auto db = SqliteDatabase::open(*options.stateFile);
    db.execute("CREATE TABLE IF NOT EXISTS state (id INTEGER PRIMARY KEY, json TEXT NOT NULL)");
    auto write = db.prepare("INSERT OR REPLACE INTO state (id, json) VALUES (1, ?)");
    write.bind(1, document.dump());
    write.step();
}

void LocalBackend::accept()
{
    // One signal may stand for several waiting connections, so the queue is emptied each time.
    while (server->hasPendingConnections()) {
        auto* socket = qobject_cast<QSslSocket*>(server->nextPendingConnection());
        if (!socket)
            continue;
        socket->setParent(this);
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QSslSocket::readyRead, this, [this, socket] { read(socket); });
        // Bytes that came before `readyRead` was connected would raise no new signal, and the
        // request would wait forever.
        if (socket->bytesAvailable() > 0)
            read(socket);
    }
}

// Runs on each arrival of bytes, whatever their number. An unfinished request is kept in the
// socket's "buffer" property and gone through from the start when more comes. Each connection
// serves one request.
void LocalBackend::read(QSslSocket* socket)
{
    if (handOver(socket))
        return;
    // A buffer that is not empty also tells `handOver` that this request is already being read
    // here.
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    if (buffer.size() > maxRequestBytes) {
        socket->abort();
        return;
    }
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0) {
        socket->setProperty("buffer", buffer);
        return;
    }
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    LocalRequest request;
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    if (first.size() < 2) {
        socket->abort();
        return;
    }
    request.method = first[0];
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.headers[line.left(colon).trimmed().toLower()] = line.mid(colon + 1).trimmed();
    }
    // Without the header this is 0, and the request ends with its blank line.
    const qsizetype length = request.header("content-length").toLongLong();
    // The 4 is the blank line's "\r\n\r\n". With the header ending at 100 and a length of 20, the
    // request is complete at 124 bytes.
    if (buffer.size() < end + 4 + length) {
        socket->setProperty("buffer", buffer);
        return;
    }
    QByteArray body = buffer.mid(end + 4, length);
    socket->setProperty("buffer", QByteArray());
    request = LocalBackend::request(request.method, first[1], std::move(request.headers), std::move(body));
    answer(socket, std::move(request));
}

// Keeps the path twice: `rawPath` as sent, for `match` to split, and `path` decoded, for comparing
// with faults and upgrade prefixes.
LocalRequest LocalBackend::request(const QByteArray& method, const QByteArray& target,
                                   std::map<QByteArray, QByteArray> headers, QByteArray body)
{
    LocalRequest request;
    request.method = method;
    request.headers = std::move(headers);
    request.body = std::move(body);
    const qsizetype question = target.indexOf('?');
    request.rawPath = QString::fromLatin1(question < 0 ? target : target.left(question));
    if (request.rawPath.startsWith(u'/'))
        request.rawPath.remove(0, 1);
    request.path = decoded(request.rawPath);
    if (question >= 0) {
        const QByteArray query = target.mid(question + 1);
        for (const QByteArray& item : query.split('&')) {
            const qsizetype eq = item.indexOf('=');
            const QByteArray name = eq < 0 ? item : item.left(eq);
            const QByteArray value = eq < 0 ? QByteArray() : item.mid(eq + 1);
            // The list keeps order, repeats and encoding as sent, so a page can rebuild its own
            // link from it. The map holds decoded values and the first of a repeated name:
            // "a=1&a=2" gives "1".
            request.queryItems.append({name, value});
            const QString key = QUrl::fromPercentEncoding(name);
            if (!request.query.contains(key))
                request.query[key] = QUrl::fromPercentEncoding(value);
        }
    }
    return request;
}

// Also fills `request.params` from the winning route, so it has to run before the request is
// recorded or handled.
const LocalBackend::Route* LocalBackend::match(LocalRequest& request) const
{
    // The route with the most literal segments wins, so "v1/activities/upload-capabilities" is
    // not taken for "v1/activities/{id}".
    const QStringList got = request.rawPath.split(u'/');
    const Route* found = nullptr;
    int best = -1;
    for (const auto& route : routes) {
        if (route.method != request.method || route.segments.size() != got.size())
            continue;
        std::map<std::string, std::string> params;
        bool same = true;
        int literal = 0;
        for (qsizetype i = 0; same && i < got.size(); ++i) {
            const QString& want = route.segments[i];
            if (want.startsWith(u'{') && want.endsWith(u'}')) {
                // Decoding comes after the split, so an encoded slash stays inside its segment:
                // "a%2Fb" is one parameter, "a/b".
                params[want.mid(1, want.size() - 2).toStdString()] = decoded(got[i]).toStdString();
            } else {
                same = want == got[i];
                ++literal;
            }
        }
        // With equal counts the later route wins, because of `>=`.
        if (same && literal >= best) {
            best = literal;
            found = &route;
            request.params = std::move(params);
        }
    }
    return found;
}

std::optional<LocalFault> LocalBackend::takeFault(const LocalRequest& request, const Route* route)
{
    const QString pattern = route ? route->segments.join(u'/') : QString();
    for (auto it = faults.begin(); it != faults.end(); ++it) {
        if (it->method != request.method || (it->path != request.path && it->path != pattern))
            continue;
        // Copied before the count goes down, since the entry may be erased. With `times` at 2 the
        // fault hits two requests and is gone; at 0 it is never counted and stays until
        // `clearFaults`.
        LocalFault fault = it->fault;
        if (it->fault.times > 0 && --it->fault.times == 0)
            faults.erase(it);
        return fault;
    }
    return std::nullopt;
}

// For callers that do not wait: a fault's delay is dropped and the answer comes at once.
std::optional<LocalResponse> LocalBackend::respond(LocalRequest request)
{
    int delay = 0;
    return respond(std::move(request), &delay);
}

// No value means the connection is to be cut without an answer. The delay is written only when a
// fault applies, so the caller must set it to 0 first.
std::optional<LocalResponse> LocalBackend::respond(LocalRequest request, int* delayMilliseconds)
{
    const Route* route = match(request);
    received.push_back(request);
    const auto fault = takeFault(request, route);
    LocalResponse response;
    const auto handle = [&] {
        if (!route)
            return LocalResponse::error(404, "not found");
        try {
            LocalResponse made = route->handler(request);
            // Saving is part of handling: a handler that throws skips it, and an error in saving
            // becomes a 500 as well.
            persist();
            return made;
        } catch (const std::exception& error) {
            return LocalResponse::error(500, error.what());
        }
    };
    // A fault normally keeps the handler from running, so the state stays untouched. With
    // `afterHandling` the request takes effect and the client still gets the fault, as when an
    // answer is lost on the way.
    if (!fault || fault->afterHandling)
        response = handle();
    if (!fault)
        return response;
    if (fault->drop)
        return std::nullopt;
    // The first that is set wins: redirect, then malformed, then status. If none is, the handler's
    // answer stays, which exists only with `afterHandling`.
    if (fault->redirectTo) {
        response = LocalResponse::empty(307);
        response.headers.append({"Location", fault->redirectTo->toUtf8()});
    } else if (fault->malformed) {
        // The JSON is cut off inside an array on purpose, under a status that says all went well.
        response = {200, "{\"items\": [", "application/json", {}};
    } else if (fault->status) {
        response = LocalResponse::of(fault->body.value_or(Json::object()), *fault->status);
    }
    // The body grows by an extra member and so stays valid JSON.
    if (fault->paddedTo > 0) {
        try {
            Json grown = json::decode(std::string_view(response.body.constData(), static_cast<std::size_t>(response.body.size())));
            if (grown.is_object()) {
                const qint64 missing = fault->paddedTo - response.body.size() - 14;
                // A body already longer than `paddedTo` makes `missing` negative; it then gets an
                // empty padding instead of a huge size from the cast.
                grown["padding"] = std::string(static_cast<std::size_t>(std::max<qint64>(missing, 0)), 'a');
                response.body = QByteArray::fromStdString(grown.dump());
            }
        } catch (const std::exception&) {
            // fallback: not a JSON object: sent as it is.
        }
    }
    response.dripMilliseconds = fault->dripMilliseconds;
    response.endlessHeader = fault->endlessHeader;
    *delayMilliseconds = fault->delayMilliseconds;
    return response;
}

void LocalBackend::answer(QSslSocket* socket, LocalRequest request)
{
    int delay = 0;
    const auto response = respond(std::move(request), &delay);
    if (!response) {
        socket->abort();
        return;
    }
    if (delay > 0) {
        // The client may leave during the delay, and the socket is then deleted. The guarded
        // pointer turns null, and nothing is written.
        QPointer<QSslSocket> guarded(socket);
        QTimer::singleShot(delay, this, [this, guarded, answer = *response] {
            if (guarded)
                write(guarded, answer);
        });
        return;
    }
    write(socket, *response);
}

void LocalBackend::write(QSslSocket* socket, const LocalResponse& response)
{
    if (response.endlessHeader) {
        sendEndlessHeader(socket);
        return;
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + " " + reasonOf(response.status) + "\r\n";
    if (!response.contentType.isEmpty())
        out += "Content-Type: " + response.contentType + "\r\n";
    for (const auto& [name, value] : response.headers)
        out += name + ": " + value + "\r\n";
    // `declaredLength` lets an answer claim another length than it has, for instance 100 with a
    // body of 10 bytes.
    out += "Content-Length: " + QByteArray::number(response.declaredLength.value_or(response.body.size())) + "\r\n";
    out += "Connection: close\r\n\r\n";
    if (response.dripMilliseconds > 0) {
        socket->write(out);
        drip(socket, response.body, response.dripMilliseconds);
        return;
    }
    out += response.body;
    socket->write(out);
    // Closing waits until the bytes already queued are sent, so the answer is not cut short. With
    // `holdOpen` the backend leaves the connection open.
    if (!response.holdOpen)
        socket->disconnectFromHost();
}

// One byte goes out per tick, and the tick after the last byte closes: 3 bytes at 100 ms leave at
// about 100, 200 and 300 ms, and the connection ends at 400.
void LocalBackend::drip(QSslSocket* socket, QByteArray body, int milliseconds)
{
    // The timer is the socket's: it ends with the connection.
    auto* timer = new QTimer(socket);
    // Shared, so that what is left outlives this call and carries over from tick to tick.
    auto left = std::make_shared<QByteArray>(std::move(body));
    connect(timer, &QTimer::timeout, socket, [this, socket, timer, left] {
        if (left->isEmpty()) {
            timer->stop();
            socket->disconnectFromHost();
            return;
        }
        socket->write(left->left(1));
        left->remove(0, 1);
        ++spoiltBytes;
    });
    timer->start(milliseconds);
}

void LocalBackend::sendEndlessHeader(QSslSocket* socket)
{
    // Line after line of header, never the blank line that ends them; written as the client takes
    // them, and given up after `endlessHeaderLimit` bytes.
    const QByteArray line = "X-Endless: " + QByteArray(1000, 'a') + "\r\n";
    QByteArray piece;
    // A line has 1013 bytes, so the loop stops after 65 of them, at 65845.
    while (piece.size() < 64 * 1024)
        piece += line;
    auto sent = std::make_shared<qint64>(0);
    const auto more = [this, socket, piece, sent] {
        // Refills only while less than 256 KiB is waiting, so a slow client does not make the
        // queue grow. The limit may be passed by less than one piece.
        while (socket->bytesToWrite() < 256 * 1024 && *sent < endlessHeaderLimit) {
            socket->write(piece);
            *sent += piece.size();
        }
        // Reaching the limit is not enough: the queue must be empty too before the connection
        // closes.
        if (*sent >= endlessHeaderLimit && socket->bytesToWrite() == 0)
            socket->disconnectFromHost();
    };
    // Counts the bytes after encryption, so the figure differs from `sent`, which counts header
    // text.
    connect(socket, &QSslSocket::encryptedBytesWritten, socket, [this](qint64 written) { spoiltBytes += written; });
    connect(socket, &QSslSocket::bytesWritten, socket, more);
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n");
    // The first call fills the queue; `bytesWritten` brings the later ones.
    more();
}

} // namespace tarvik::localbackend
