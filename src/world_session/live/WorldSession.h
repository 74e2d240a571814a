#pragma once

// Qt first: moc misreads <compare> (through Date.h) when it comes before any Qt header.
#include <QObject>

#include "foundation/Date.h"
#include "foundation/ScheduledWork.h"
#include "foundation/Scheduler.h"
#include "world_session/EventClock.h"
#include "world_session/RideEmote.h"
#include "world_session/WorldMessage.h"
#include "world_session/WorldRemoteRider.h"
#include "world_session/live/RideEmoteLog.h"
#include "world_session/live/WorldSocket.h"

#include <QString>
#include <QUrl>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace tarvik {

// The app's end of the world relay: one connection to the room of the course being ridden, the
// relay's view of the other riders there, the event of the course session, the rider's own
// position going out, emotes both ways and the event clock. It reconnects by itself after 1, 2,
// 4, 8, 16 and then every 30 s until the relay ends the session (4401). Everything on the socket
// is outside input: frames the decoder refuses are dropped, with a capped log line, and the
// session knows at most `maxRiders` rider ids at a time, whatever messages name them; a rider is
// forgotten with everything about it 15 s after its last position, one never placed only when
// it leaves.
// Main thread only.
class WorldSession final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY connectionChanged)
    Q_PROPERTY(int connections READ connections NOTIFY connectionChanged)
    Q_PROPERTY(bool sessionEnded READ sessionEnded NOTIFY connectionChanged)
    Q_PROPERTY(QString lastError READ lastErrorText NOTIFY connectionChanged)
    Q_PROPERTY(int riderCount READ riderCount NOTIFY ridersChanged)
    Q_PROPERTY(bool eventCancelled READ eventCancelled NOTIFY eventChanged)
    friend struct WorldSessionInternals;

public:
    using MakeSocket = std::function<std::unique_ptr<WorldSocket>(const WorldUpgradeRequest&)>;

    struct LastSent {
        double distance = 0;
        bool paused = false;
        std::optional<std::string> country;
        std::optional<double> effort;
        Date at;
    };

    static constexpr double pruneSeconds = 15;
    static constexpr double maxAgeSeconds = 3;
    static constexpr double maxBackOffSeconds = 30;
    static constexpr double publishSpacing = 0.25;
    static constexpr double publishRepeat = 5;
    // Distinct rider ids kept at once; a message naming one more is dropped.
    static constexpr std::size_t maxRiders = WorldMessageDecoder::maxRiders;

    WorldSession(QUrl baseURL, MakeSocket makeSocket, Scheduler& scheduler, QObject* parent = nullptr);
    ~WorldSession() override;

    // "<base>/v1/world/<room>" with wss. Only an https (or wss) base gives a URL: the bearer
    // token never goes out over plain ws. The room is one percent-encoded path segment; "." and ".." (and an
    // empty room) give no URL.
    static std::optional<QUrl> socketURL(const QUrl& baseURL, const std::string& routeID);

    void connect(const std::string& routeID, const std::string& token);
    void disconnect();
    bool publish(double distance, double speed, double cadence, bool paused, const std::optional<std::string>& country,
                 std::optional<double> wattsPerKG, bool warmUp);
    bool sendEmote(RideEmote emote, const std::vector<uint32_t>& ids);
    // The course distances of the riders who are not paused, moved on by up to 3 s of their speed.
    std::vector<double> courseMeters(Date at) const;
    // Forgets every rider id last seen more than 15 s before `at`: its position, name, country,
    // effort, user id, marks, slot and received emote.
    void prune(Date at);

    // One inbound frame.
    void handle(const std::string& text);

    const std::vector<WorldRemoteRider>& riders() const { return others; }
    // The rider with a known position and this id, or none.
    const WorldRemoteRider* rider(uint32_t id) const;
    const std::map<uint32_t, std::string>& names() const { return riderNames; }
    const std::map<uint32_t, std::string>& countries() const { return riderCountries; }
    const std::map<uint32_t, double>& efforts() const { return riderEfforts; }
    const std::map<uint32_t, std::string>& userIDs() const { return riderUserIDs; }
    const std::set<uint32_t>& rookies() const { return riderRookies; }
    bool isRookie() const { return ownRookie; }
    bool isConnected() const { return connected; }
    const std::optional<uint32_t>& you() const { return ownID; }
    const std::optional<std::string>& lastError() const { return failure; }
    QString lastErrorText() const { return QString::fromStdString(failure.value_or("")); }
    int connections() const { return made; }
    bool sessionEnded() const { return ended; }
    const std::optional<WorldEventInfo>& event() const { return currentEvent; }
    const std::optional<int64_t>& slot() const { return ownSlot; }
    // "slots" in the record; a Qt keyword here.
    const std::map<uint32_t, int64_t>& startSlots() const { return riderSlots; }
    const std::set<uint32_t>& warmingUp() const { return warming; }
    bool eventCancelled() const { return cancelled; }
    int riderCount() const { return static_cast<int>(others.size()); }

    RideEmoteLog& emotes() { return emoteLog; }
    const RideEmoteLog& emotes() const { return emoteLog; }
    const EventClock& clock() const { return eventClock; }
    // Every rider id the session knows, with the local date of its last accepted position, or for
    // a rider without one, of the last "hello" or "join" that named it.
    const std::map<uint32_t, Date>& seen() const { return seenAt; }
    const std::optional<LastSent>& lastSent() const { return lastPosition; }
    Date now() const { return scheduler.clock().now(); }

signals:
    void connectionChanged();
    void ridersChanged();
    void eventChanged();

private:
    void openSocket();
    void socketEnded(uint64_t generation, const std::string& error);
    bool send(const std::optional<std::string>& text);
    void probeClock(Date at);
    void metadata(uint32_t id, const std::optional<std::string>& country, std::optional<double> effort);
    // The id is known, or there is room for one more.
    bool admits(uint32_t id) const;
    // Marks an id without a position as seen now; an id with one keeps its position's date.
    void sawName(uint32_t id, Date at);
    void putRider(const WorldRemoteRider& rider, Date at);
    void forgetRider(uint32_t id);
    void forgetMetadata(uint32_t id);
    void clearRiders();
    void onHello(const WorldMessage& m, Date now);
    void onPosition(const WorldMessage& m, Date now);
    void refuse(const char* why);

    QUrl base;
    MakeSocket makeSocket;
    Scheduler& scheduler;
    RideEmoteLog emoteLog;
    EventClock eventClock;

    std::optional<WorldUpgradeRequest> request;
    std::unique_ptr<WorldSocket> socket;
    uint64_t generation = 0;
    double backOff = 1;
    ScheduledWork retry;

    std::vector<WorldRemoteRider> others;
    std::unordered_map<uint32_t, std::size_t> riderIndex; // id to its place in `others`
    std::map<uint32_t, std::string> riderNames;
    std::map<uint32_t, std::string> riderCountries;
    std::map<uint32_t, double> riderEfforts;
    std::map<uint32_t, std::string> riderUserIDs;
    std::set<uint32_t> riderRookies;
    std::map<uint32_t, Date> seenAt;
    std::map<uint32_t, int64_t> riderSlots;
    std::set<uint32_t> warming;
    bool ownRookie = false;
    bool connected = false;
    std::optional<uint32_t> ownID;
    std::optional<std::string> failure;
    int made = 0;
    bool ended = false;
    std::optional<WorldEventInfo> currentEvent;
    std::optional<int64_t> ownSlot;
    bool cancelled = false;
    std::optional<Date> probedAt;
    std::optional<LastSent> lastPosition;
    bool loggedNewerProtocol = false;
    int refused = 0;
};

} // namespace tarvik
