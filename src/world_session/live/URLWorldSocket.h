#pragma once

#include "world_session/live/WorldSocket.h"

#include <QObject>
#include <QSslConfiguration>
#include <QTimer>
#include <QWebSocket>

#include <filesystem>
#include <memory>
#include <optional>

namespace tarvik {

// The relay connection over QWebSocket (the original's URL session websocket task): opened at
// once, messages limited to 4 MiB, the upgrade given up after the request's time-out.
class URLWorldSocket final : public QObject, public WorldSocket {
    Q_OBJECT

public:
    // Larger than the decoder's limit, so an oversized frame is dropped rather than ending the
    // connection; past this Qt closes the connection (1009) and the session reconnects.
    static constexpr qint64 maxMessageBytes = 4 << 20;

    URLWorldSocket(const WorldUpgradeRequest& request, const QSslConfiguration& tls);
    ~URLWorldSocket() override;

    void send(const std::string& text) override;
    void close() override;
    std::optional<int> closeCode() const override;

    // The HTTP status of an upgrade the server refused, read from the socket's error text; none
    // for any other failure.
    static std::optional<int> refusedStatus(const QString& error);

    // The TLS settings of the app's clients: the system's authorities plus the extra CA file of
    // the build (the local backend's test CA), when one is given.
    static QSslConfiguration tls(const std::optional<std::filesystem::path>& extraCAFile);

private:
    void end();

    std::unique_ptr<QWebSocket, void (*)(QWebSocket*)> socket;
    QTimer upgradeLimit;
    bool opened = false;
    bool ended = false;
    bool refusedWith401 = false;
    QString failure;
};

} // namespace tarvik
