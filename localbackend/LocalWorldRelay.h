#pragma once

#include "foundation/Json.h"

#include <QObject>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWebSocket;
class QWebSocketServer;
class QSslSocket;

namespace tarvik::localbackend {

class LocalBackend;
struct LocalRequest;

// The world relay: a websocket server over TLS on its own port with the backend's certificate,
// which also takes the backend's own websocket upgrades under "v1/world/". It keeps rooms of
// signed-in riders (a course id, or "event:<id>"), gives each connection a rider id and, in
// event rooms, a start slot, and forwards positions and emotes; it answers clock probes. Faults
// on demand: refuse upgrades (HTTP 401 on the backend's port, close 4401 on its own), drop or
// close every connection, delay what it sends. Main thread only.
class LocalWorldRelay final : public QObject {
    Q_OBJECT

public:
    explicit LocalWorldRelay(LocalBackend& backend);
    ~LocalWorldRelay() override;
    static void install(LocalBackend& backend);

    // "wss://127.0.0.1:<own port>/".
    QUrl url() const;

    // Refuse the next `count` upgrades as an unknown token would be.
    void refuseNext(int count) { refusals = count; }
    // A hostile relay: answers the next `count` upgrades on the backend's port with this status
    // line ("HTTP/1.1 <status> <reason>"), whatever the token.
    void answerNext(int count, int status, const QByteArray& reason)
    {
        answers = count;
        answerStatus = status;
        answerReason = reason;
    }
    // While down, every upgrade fails (HTTP 503 on the backend's port, close 1013 on its own).
    void setDown(bool isDown) { down = isDown; }
    // Ends every connection without a close handshake, as a network failure would.
    void dropAll();
    // Closes every connection with `code` (4401: the rider's session ended).
    void closeAll(int code);
    // Holds what the relay sends for `milliseconds` (0: at once).
    void setDelay(int milliseconds) { delay = milliseconds; }
    // The relay's clock, milliseconds since 1970; the system clock by default.
    std::function<double()> clock;

    // The event of a room ("event:<id>"), sent to its riders at once and in every "hello".
    void setEvent(const std::string& room, const Json& event);
    void cancelEvent(const std::string& room);
    // Sends a text frame as it stands to every rider of a room (malformed input on demand).
    void sendRaw(const std::string& room, const std::string& text);

    int riders(const std::string& room) const;
    // The riders of a room as the live feed lists them: {"id", "d", "v", "p"} from each one's last
    // position (the start line, standing, before the first).
    Json livePositions(const std::string& room) const;
    int connectionsMade() const { return made; }
    // The frames received from the riders, in order.
    const std::vector<std::string>& received() const { return frames; }

signals:
    void joined();
    void frameReceived();
    void left();

private:
    struct Member {
        QWebSocket* socket = nullptr;
        uint32_t id = 0;
        std::string room;
        std::string userID;
        std::string name;
        std::optional<int64_t> slot;
        Json position; // the last "pos" as forwarded, without "t"
    };

    std::optional<std::string> userOf(const std::map<QByteArray, QByteArray>& headers) const;
    // The backend's scheduled event of an event room ("event:" and its id in lower case), as the
    // relay tells it: {id, kind, startAt, endAt, routeId, keepTogether}; null when there is none.
    Json scheduledEvent(const std::string& room) const;
    void accept();
    void admit(QWebSocket* socket);
    void receive(Member& member, const QString& text);
    void leave(QWebSocket* socket);
    void deliver(QWebSocket* socket, const std::string& text);
    void broadcast(const std::string& room, const Json& message, uint32_t except = 0);
    Member* find(QWebSocket* socket);

    LocalBackend& backend;
    std::unique_ptr<QWebSocketServer> server;
    std::vector<std::unique_ptr<Member>> members;
    std::map<std::string, Json> events;
    std::map<std::string, int64_t> nextSlot;
    uint32_t nextID = 1;
    int refusals = 0;
    int answers = 0;
    int answerStatus = 0;
    QByteArray answerReason;
    bool down = false;
    int delay = 0;
    int made = 0;
    std::vector<std::string> frames;
};

} // namespace tarvik::localbackend
