#pragma once
// The world child's side of its socket: it reads the app's messages (the world's start, its
// inputs, the riders, ticks), drives one world renderer with them, a tick at a time, and writes
// each new picture into the frame surface it shares with the app. It reads nothing but its
// socket; a message the protocol refuses ends it, and so does the socket closing.

#include "WorldChildProtocol.h"
#include "WorldRenderer.h"

#include <QObject>

#include <memory>
#include <optional>
#include <vector>

class QSocketNotifier;

namespace tarvik {

class WorldChildServer : public QObject {
    Q_OBJECT
public:
    explicit WorldChildServer(int socket);
    ~WorldChildServer() override;
    // Why the child ended, once it has; the program's exit follows.
    const std::optional<std::string>& endReason() const { return ended; }

private:
    void readable();
    void apply(const WorldChildProtocol::Message& message);
    void start(WorldChildProtocol::Start start);
    void publish();
    void sendPositions(const std::vector<VelmoraWorldRiderScreenPosition>& positions);
    bool send(WorldChildProtocol::Type type, const std::vector<uint8_t>& payload = {}, int file = -1);
    void end(const std::string& reason);

    int fd;
    std::unique_ptr<QSocketNotifier> notifier;
    std::vector<uint8_t> in;
    std::unique_ptr<WorldRenderer> renderer;
    bool tickDue = false;
    bool wantsPositions = false;
    std::shared_ptr<const QImage> sent;
    uint8_t* surface = nullptr;
    size_t surfaceSize = 0;
    uint64_t writes = 0;
    std::optional<std::string> ended;
};

} // namespace tarvik
