#pragma once

// Qt first: moc misreads <compare> (through Date.h) when it comes before any Qt header.
#include <QObject>

#include "foundation/KeyValueStore.h"
#include "foundation/ScheduledWork.h"
#include "foundation/Scheduler.h"
#include "world_session/NearbyRiderRow.h"
#include "world_session/RideWorldSocial.h"
#include "world_session/WorldRemoteRider.h"
#include "world_session/live/SocialRide.h"
#include "world_session/live/WorldSession.h"

#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The glue between the ride in progress and the shared world. Twice a second and after every
// ride second it decides whether the rider belongs in a world session and in which room (the
// course, or "event:" and the event id), connects or leaves, publishes the rider's position and
// runs the event start line. From the session's riders it derives what the 3D world draws and
// the nearby riders list. Main thread only.
class RideSocial final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString eventID READ eventIDText NOTIFY eventIDChanged)
    Q_PROPERTY(bool calledUp READ calledUp NOTIFY calledUpChanged)

public:
    struct Presence {
        std::string routeID;
        double distanceMeters = 0;
        double speedMPS = 0;
        double cadenceRPM = 0;
        std::optional<int> powerWatts;
        bool paused = false;
        bool isSimulation = false;
    };
    struct RiderMetadata {
        double weight = 75;
        std::optional<std::string> country;
    };
    struct Inputs {
        SocialRide* ride = nullptr; // not owned; outlives this model
        // The signed-in session's bearer token; none when signed out.
        std::function<std::optional<std::string>()> token;
        // Asks the account sync to check the stored session (not awaited).
        std::function<void()> refreshSession;
        std::shared_ptr<KeyValueStore> defaults;
        std::function<RiderMetadata()> riderMetadata;
    };

    static constexpr double tickSeconds = 0.5;

    RideSocial(Inputs inputs, QUrl baseURL, WorldSession::MakeSocket makeSocket, Scheduler& scheduler,
               QObject* parent = nullptr);
    ~RideSocial() override;

    void start();
    void stop();
    void tick();
    // The tick loop runs (between start() and stop()).
    bool isRunning() const { return loop.holdsWork(); }

    WorldSession& session() { return *worldSession; }
    const WorldSession& session() const { return *worldSession; }

    const std::optional<std::string>& eventID() const { return event; }
    QString eventIDText() const { return QString::fromStdString(event.value_or("")); }
    void setEventID(std::optional<std::string> id);
    bool calledUp() const { return called; }
    bool standsOnLine() const { return onLine; }
    bool joinedInTime() const { return joined; }
    uint32_t worldRiderOffset() const { return offset; }
    const std::optional<std::pair<std::string, std::string>>& connectedTo() const { return room; }

    // Installed by the first-ride warm-up while it runs; used only while no ride is active.
    std::function<std::optional<Presence>()> warmUp;

    std::vector<WorldRemoteRider> worldRiders() const;
    std::optional<double> riderLaneMeters() const;
    // The rows for the HUD: the session's riders moved on to `at` by up to 3 s of their speed,
    // less `behindSeconds` of it when the own rider is measured from where it is drawn, that long
    // behind its latest position.
    std::vector<NearbyRiderRow> nearbyRows(std::optional<double> loopLength, double localDistance,
                                           const std::optional<std::string>& ownCountry,
                                           std::optional<double> ownEffort, std::optional<uint32_t> pinned,
                                           Date at, double behindSeconds = 0) const;
    // The copy the 3D world draws.
    RideWorldSocial worldSnapshot() const;

signals:
    void eventIDChanged();
    void calledUpChanged();
    // The session's riders, emotes or the start grid changed since the last tick: the world's
    // copy is due again. At most once per tick, however many frames arrived.
    void worldChanged();

private:
    void tickOnce();
    bool followLine(const SocialRide::View& ride);
    std::optional<Presence> ridePresence(const SocialRide::View& ride) const;
    void leave();
    void setCalledUp(bool value);

    Inputs in;
    Scheduler& scheduler;
    std::unique_ptr<WorldSession> worldSession;
    ScheduledWork loop;
    std::optional<std::pair<std::string, std::string>> room; // (room, token)
    std::optional<std::string> endedToken;
    std::optional<std::string> event;
    bool onLine = false;
    bool called = false;
    bool joined = false;
    uint32_t offset = 0;
    bool worldDirty = false;
};

} // namespace tarvik
