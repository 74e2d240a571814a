#pragma once

#include <QUrl>

#include <functional>
#include <optional>
#include <string>

namespace tarvik {

// The upgrade request of one relay connection.
struct WorldUpgradeRequest {
    QUrl url;
    std::string token; // sent as "Authorization: Bearer <token>"; never logged
    double timeoutSeconds = 60;
};

// The session's view of one relay connection, made and opened by the socket factory. Frames
// arrive through `onText` (binary frames read as UTF-8 with repair); `onEnded` fires once when
// the connection fails or closes, with the failure's text. Main thread only; a socket is never
// reopened.
class WorldSocket {
public:
    virtual ~WorldSocket() = default;

    // Queues one text frame; frames leave in the order they were queued.
    virtual void send(const std::string& text) = 0;
    // Closes with 1001 and no reason; no callback fires after it.
    virtual void close() = 0;
    // The code that ended the connection (4401 for an upgrade answered with HTTP 401), or none.
    virtual std::optional<int> closeCode() const = 0;

    std::function<void(std::string text)> onText;
    std::function<void(std::string error)> onEnded;
};

} // namespace tarvik
