#pragma once

#include "foundation/Json.h"
#include "localbackend/LocalExchange.h"
#include "localbackend/TestAuthority.h"

#include <QObject>
#include <QSslConfiguration>
#include <QSslServer>
#include <QUrl>

#include <filesystem>
#include <functional>
#include <map>
#include <typeindex>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QSslSocket;

namespace tarvik::localbackend {

// One local stand-in for the account backend and the services beside it: HTTPS on 127.0.0.1
// with a CA kept in its folder, endpoints registered by each subsystem (`install` functions), state
// kept in one JSON document (in memory, or in a SQLite file when one is given), and faults on
// demand per endpoint. It reads and writes the wire JSON itself. Main thread only.
class LocalBackend final : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<LocalResponse(LocalRequest&)>;

    struct Options {
        quint16 port = 0;                               // 0: one chosen by the system
        std::optional<std::filesystem::path> stateFile; // SQLite file that keeps the state
        std::filesystem::path folder;                   // where ca.pem and its key go; a temporary folder when empty
    };

    // Listens at once with every standard endpoint installed. Throws std::runtime_error when it
    // cannot listen or make its certificates.
    explicit LocalBackend(Options options);
    LocalBackend();
    ~LocalBackend() override;

    // "https://127.0.0.1:<port>/".
    QUrl baseURL() const;
    QUrl url(const QString& path) const;
    const std::filesystem::path& caFile() const { return ca; }

    // Registers an endpoint. The pattern is a path without leading "/" whose "{name}" segments
    // match one decoded segment each. Later registrations of the same method and pattern win.
    void route(const QByteArray& method, const QString& pattern, Handler handler);
    // Websocket upgrade requests (GET with "Upgrade: websocket") whose path starts with `prefix`
    // go to `handler` with the handshake still unread in the socket: it takes the socket over and
    // returns none, or returns the answer to send instead (a refusal).
    using UpgradeHandler = std::function<std::optional<LocalResponse>(QSslSocket*, const LocalRequest&)>;
    void upgrade(const QString& prefix, UpgradeHandler handler);
    // The TLS settings of the server, for servers beside it that share its certificate.
    const QSslConfiguration& tls() const { return serverTLS; }

    // Spoils answers of the endpoint whose pattern (or exact path) is `path`.
    void fail(const QByteArray& method, const QString& path, LocalFault fault);
    void clearFaults();

    // The state document; a subsystem keeps its own member ("accounts", "activities", ...).
    Json& state() { return document; }
    Json& section(const std::string& name);
    // Writes the state to the state file, if any (done after every request).
    void persist();

    // Answers a request without a socket, as a connection would (faults included, delays
    // ignored); none when a fault drops it. Lets tests on virtual time reach the same endpoints.
    std::optional<LocalResponse> respond(LocalRequest request);
    // A request from its method, target ("/path?query"), headers and body.
    static LocalRequest request(const QByteArray& method, const QByteArray& target,
                                std::map<QByteArray, QByteArray> headers, QByteArray body);

    // Bytes sent so far by answers spoilt to drip or to send an endless header.
    qint64 spoiltBytesSent() const { return spoiltBytes; }
    // The most an endless header sends before the backend gives up on the client.
    static constexpr qint64 endlessHeaderLimit = 64 * 1024 * 1024;

    // Every request received, in order.
    const std::vector<LocalRequest>& requests() const { return received; }
    std::vector<LocalRequest> requestsTo(const QByteArray& method, const QString& pattern) const;
    void clearRequests() { received.clear(); }

    // The per-subsystem helpers (LocalAccounts, LocalActivities, ...), kept for the backend's life.
    template<class T>
    void provide(std::shared_ptr<T> service)
    {
        services[std::type_index(typeid(T))] = std::move(service);
    }
    template<class T>
    T& get() const
    {
        return *std::static_pointer_cast<T>(services.at(std::type_index(typeid(T))));
    }

    // The review code that signs in the review account ("review@tarvik.local").
    std::string reviewCode() const;

private:
    struct Route {
        QByteArray method;
        QStringList segments;
        Handler handler;
    };
    struct FaultEntry {
        QByteArray method;
        QString path;
        LocalFault fault;
    };

    void accept();
    void read(QSslSocket* socket);
    bool handOver(QSslSocket* socket);
    void answer(QSslSocket* socket, LocalRequest request);
    std::optional<LocalResponse> respond(LocalRequest request, int* delayMilliseconds);
    void write(QSslSocket* socket, const LocalResponse& response);
    void drip(QSslSocket* socket, QByteArray body, int milliseconds);
    void sendEndlessHeader(QSslSocket* socket);
    const Route* match(LocalRequest& request) const;
    std::optional<LocalFault> takeFault(const LocalRequest& request, const Route* route);
    void load();

    Options options;
    TestAuthority authority;
    std::filesystem::path ownFolder; // the temporary folder this backend made, removed with it
    std::filesystem::path ca;
    QSslConfiguration serverTLS;
    std::unique_ptr<QSslServer> server;
    std::vector<std::pair<QString, UpgradeHandler>> upgrades;
    std::vector<Route> routes;
    std::vector<FaultEntry> faults;
    std::vector<LocalRequest> received;
    qint64 spoiltBytes = 0;
    Json document = Json::object();
    std::map<std::type_index, std::shared_ptr<void>> services;
};

// Installs every endpoint the local backend knows; each subsystem adds its install function here.
void installStandardEndpoints(LocalBackend& backend);

} // namespace tarvik::localbackend
