/*
 * Runs one social tick from two sources, the timer and the ride-second hook. tickOnce() takes one
 * view of the ride, lets followLine() steer it for an event, then passes a row of checks that each
 * end in leave(); only a rider who clears them all is connected and published. Session signals
 * merely set worldDirty, which tick() turns into a single worldChanged(). The members `room`,
 * `event`, `called`, `onLine` and `joined` carry the state from tick to tick, and the snapshot
 * methods read them together with the session.
 */
#include "world_session/live/RideSocial.h"

#include "world_session/EventLine.h"
#include "world_session/NearbyRiders.h"
#include "world_session/RideWithOthersSetting.h"

#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace tarvik {

namespace {

Q_LOGGING_CATEGORY(socialLog, "tarvik.world")

std::string lowerCased(std::string text)
{
    // std::tolower is undefined for negative values, which a plain char can hold, hence the
    // unsigned char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

RideSocial::RideSocial(Inputs inputs, QUrl baseURL, WorldSession::MakeSocket makeSocket, Scheduler& s, QObject* parent)
    : QObject(parent), in(std::move(inputs)), scheduler(s),
      worldSession(std::make_unique<WorldSession>(std::move(baseURL), std::move(makeSocket), s))
{
    // A full room sends a thousand positions a second: the world's copy is made once per tick.
    const auto changed = [this] { worldDirty = true; };
    for (auto signal : {&WorldSession::ridersChanged, &WorldSession::eventChanged})
        QObject::connect(worldSession.get(), signal, this, changed);
    QObject::connect(&worldSession->emotes(), &RideEmoteLog::receivedChanged, this, changed);
    QObject::connect(&worldSession->emotes(), &RideEmoteLog::latestChanged, this, changed);
}

RideSocial::~RideSocial()
{
    // The ride outlives this object, so the hook it holds is taken back here.
    if (in.ride)
        in.ride->setOnRideSecond(nullptr);
    loop.cancel();
}

void RideSocial::start()
{
    QPointer<RideSocial> self(this);
    in.ride->setOnRideSecond([self] {
        if (self)
            self->tick();
    });
    // Cancelling first means a second start() replaces the loop and does not add another.
    loop.cancel();
    loop = scheduler.every(
        tickSeconds, [self] {
            if (self)
                self->tick();
        },
        true);
}

void RideSocial::stop()
{
    in.ride->setOnRideSecond(nullptr);
    loop.cancel();
    worldSession->disconnect();
    room.reset();
}

void RideSocial::setEventID(std::optional<std::string> id)
{
    if (id == event)
        return;
    event = std::move(id);
    emit eventIDChanged();
    // A new event starts with a clean late-join state. onLine is left as it is, so that
    // followLine() still knows there is a hold to release.
    joined = false;
    if (called)
        setCalledUp(false);
}

void RideSocial::setCalledUp(bool value)
{
    if (called == value)
        return;
    called = value;
    emit calledUpChanged();
    // worldRiders() gives other ids and lanes once this flag flips, so the world needs a new copy
    // even if no frame arrived.
    worldDirty = true;
}

void RideSocial::leave()
{
    // Without a room there is nothing to end, so ticks that stay out do not disconnect again and
    // again.
    if (!room)
        return;
    worldSession->disconnect();
    room.reset();
}

void RideSocial::tick()
{
    // A settings store that cannot be read takes the rider out of the world for this tick; the
    // loop goes on.
    try {
        tickOnce();
    } catch (const std::exception& error) {
        qCWarning(socialLog) << "Social tick failed:" << error.what();
        leave();
    }
    if (worldDirty) {
        // Cleared before the signal, so a change that a listener causes is kept for the next tick.
        worldDirty = false;
        emit worldChanged();
    }
}

void RideSocial::tickOnce()
{
    if (auto restored = in.ride->takeRestoredEventID()) {
        setEventID(std::move(restored));
        // Has to follow setEventID(), which clears `joined`. A restored ride already has its place
        // on the course and must not be moved to the group.
        joined = true;
    }
    const SocialRide::View ride = in.ride->view();
    // Runs ahead of the checks below, so a hold or a bunch is also ended in ticks that leave the
    // room.
    const bool warmingUp = followLine(ride);

    // Remembering the token limits the refresh to once per ended token, though sessionEnded() may
    // stay true over several ticks.
    if (worldSession->sessionEnded() && room && endedToken != room->second) {
        endedToken = room->second;
        if (in.refreshSession) {
            QPointer<RideSocial> self(this);
            // Queued, so the refresh runs from the event loop after this tick and cannot change
            // the token or the room halfway through it.
            QMetaObject::invokeMethod(
                this, [self] {
                    if (self && self->in.refreshSession)
                        self->in.refreshSession();
                },
                Qt::QueuedConnection);
        }
    }

    // An event is reason enough to connect; the setting decides only when there is none.
    if (!event && !(in.defaults && RideWithOthersSetting {*in.defaults}.isEnabled()))
        return leave();
    std::optional<Presence> presence;
    switch (ride.status) {
    case SocialRide::Status::active: presence = ridePresence(ride); break;
    case SocialRide::Status::idle:
        if (!warmUp)
            return leave();
        presence = warmUp();
        break;
    case SocialRide::Status::saving:
    case SocialRide::Status::complete: return leave();
    }
    if (!presence)
        return leave();
    if (presence->isSimulation && !RideWithOthersSetting::boolean(*in.defaults, RideWithOthersSetting::simulationKey).value_or(false))
        return leave();
    // rfind with position 0 looks at the start of the text only: "gpx-mine" matches, "my-gpx-1"
    // does not.
    if (presence->routeID.rfind("gpx-", 0) == 0)
        return leave();
    const std::optional<std::string> token = in.token ? in.token() : std::nullopt;
    if (!token)
        return leave();
    // An ended token stays barred until the sign-in supplies a different one.
    if (endedToken && *endedToken == *token)
        return leave();
    // Ids that differ only in case meet in one room: "Spring-RIDE" gives "event:spring-ride".
    const std::string target = event ? "event:" + lowerCased(*event) : presence->routeID;
    // A changed room or a changed token reconnects; otherwise the connection is kept and only the
    // position goes out.
    if (!room || room->first != target || room->second != *token) {
        worldSession->connect(target, *token);
        room = std::make_pair(target, *token);
    }
    const RiderMetadata meta = in.riderMetadata ? in.riderMetadata() : RiderMetadata {};
    std::optional<double> effort;
    // Watts per kilogram: 300 W at 75 kg gives 4. A pause sends 0 whatever the power says, and a
    // ride without a power value sends none.
    if (presence->paused)
        effort = 0.0;
    else if (presence->powerWatts)
        effort = *presence->powerWatts / meta.weight;
    worldSession->publish(presence->distanceMeters, presence->speedMPS, presence->cadenceRPM, presence->paused,
                          meta.country, effort, warmingUp);
}

std::optional<RideSocial::Presence> RideSocial::ridePresence(const SocialRide::View& ride) const
{
    if (!ride.hasEngine || !ride.routeID || !ride.hasState)
        return std::nullopt;
    Presence p;
    p.routeID = *ride.routeID;
    p.distanceMeters = ride.stateDistanceMeters.value_or(0);
    p.speedMPS = ride.routeSpeedMPS.value_or(0);
    p.cadenceRPM = ride.latest && ride.latest->cadenceRPM ? *ride.latest->cadenceRPM : 0;
    p.powerWatts = ride.latest ? ride.latest->powerWatts : std::nullopt;
    // Outside an event a ride that has not begun counts as paused. In an event it does not, since
    // riders gather before the start.
    p.paused = (!event && (!ride.engineStarted || !ride.hasStarted)) || ride.isPaused || ride.isComplete || ride.trainerDropped;
    p.isSimulation = ride.isSimulation;
    return p;
}

// Steers the ride through the phases of an event and returns true while the call-up is still
// ahead, which is published as warming up.
bool RideSocial::followLine(const SocialRide::View& ride)
{
    const auto& e = worldSession->event();
    const auto& slot = worldSession->slot();
    if (!event || worldSession->eventCancelled() || !e || !slot || !ride.hasEngine || !ride.routeID) {
        if (ride.hasEngine)
            in.ride->setBunch(nullptr);
        // Only a hold made by this method is released, and just once.
        if (onLine) {
            onLine = false;
            in.ride->release();
        }
        return false;
    }
    const Date now = scheduler.clock().now();
    // Seconds until the start, negative after it. startAt is in milliseconds, and the relay's time
    // is used so that riders with differing device clocks share one start.
    const double t = e->startAt / 1000 - worldSession->clock().relayUnixSeconds(now);
    const EventLine::Phase phase = EventLine::phase(t);
    const bool hold = phase == EventLine::Phase::callUp;
    const bool keepTogether = phase == EventLine::Phase::started && EventLine::keepsTogether(*e);

    if (keepTogether) {
        QPointer<RideSocial> self(this);
        // Called later and repeatedly by the ride, so it reads fresh positions each time and
        // answers none once this object is gone.
        in.ride->setBunch([self]() -> std::optional<std::vector<double>> {
            if (!self)
                return std::nullopt;
            return self->worldSession->courseMeters(self->scheduler.clock().now());
        });
    } else {
        in.ride->setBunch(nullptr);
    }
    // Seen in the event before its start, so the late placement below no longer applies.
    if (t > 0)
        joined = true;
    if (t > EventLine::callUpSeconds && called)
        setCalledUp(false);
    // Moves a late rider up to the group, only within the first 10 s of riding. With no usable
    // spot yet, `joined` stays false and the next tick tries again.
    if (keepTogether && !joined && (!ride.hasState || ride.elapsed < 10)) {
        if (const auto spot = EventLine::lateSpot(worldSession->courseMeters(now)); spot && std::isfinite(*spot)) {
            joined = true;
            if (ride.routeDistanceMeters) {
                // Places forward only: a rider already past the spot stays put but still counts as
                // joined.
                if (*ride.routeDistanceMeters < *spot)
                    in.ride->place(*spot);
            } else if (*spot > 0) {
                in.ride->place(*spot);
            }
        }
    }
    if (hold) {
        // One step per call-up, taken on the first held tick, so the ids stay stable while the
        // rider stands on the line.
        if (!onLine)
            offset += static_cast<uint32_t>(EventLine::laneOffsetStep);
        onLine = true;
        setCalledUp(true);
        in.ride->hold(EventLine::heldDistance(*slot, ride.loop));
    } else if (onLine) {
        // `called` stays true past the start, which keeps the grid lanes for riders still near it.
        onLine = false;
        in.ride->release();
    }
    return t > EventLine::callUpSeconds;
}

std::vector<WorldRemoteRider> RideSocial::worldRiders() const
{
    if (!called)
        return worldSession->riders();
    const SocialRide::View ride = in.ride->view();
    const double limit = EventLine::laneLimit(ride.routeID && ride.loop);
    std::vector<WorldRemoteRider> out;
    out.reserve(worldSession->riders().size());
    for (const WorldRemoteRider& r : worldSession->riders()) {
        // Riders still warming up have not been called to the grid, so they keep their own id and
        // lane.
        if (worldSession->warmingUp().count(r.id)) {
            out.push_back(r);
            continue;
        }
        WorldRemoteRider copy = r;
        copy.id = r.id + offset; // wraps modulo 2^32
        const auto slot = worldSession->startSlots().find(r.id);
        // A lane needs both a start slot and a position within the limit; past it the rider gets
        // none.
        copy.laneMeters = slot != worldSession->startSlots().end() && r.distanceMeters <= limit
                              ? std::optional<double>(EventLine::laneMeters(slot->second))
                              : std::nullopt;
        out.push_back(copy);
    }
    return out;
}

std::optional<double> RideSocial::riderLaneMeters() const
{
    if (!event || !called || !worldSession->slot())
        return std::nullopt;
    const SocialRide::View ride = in.ride->view();
    const double limit = EventLine::laneLimit(ride.routeID && ride.loop);
    if (ride.routeDistanceMeters.value_or(0) <= limit)
        return EventLine::laneMeters(*worldSession->slot());
    return std::nullopt;
}

std::vector<NearbyRiderRow> RideSocial::nearbyRows(std::optional<double> loopLength, double localDistance,
                                                   const std::optional<std::string>& ownCountry,
                                                   std::optional<double> ownEffort, std::optional<uint32_t> pinned,
                                                   Date at, double behindSeconds) const
{
    std::vector<WorldRemoteRider> riders = worldSession->riders();
    for (WorldRemoteRider& r : riders) {
        const auto seen = worldSession->seen().find(r.id);
        if (r.paused || seen == worldSession->seen().end())
            continue;
        // A rider at 8 m/s last seen 2 s ago moves on by 16 m; with behindSeconds at 0.5 it is 12
        // m. The age is clamped before the subtraction, so a fresh position can also move back.
        double age = at.secondsSince(seen->second);
        age = std::isfinite(age) ? std::clamp(age, 0.0, WorldSession::maxAgeSeconds) : 0.0;
        r.distanceMeters += r.speedMetersPerSecond * (age - behindSeconds);
    }
    NearbyRiders::Inputs rows;
    // These are pointers to the local copy and the session's maps, so `rows` must not outlive this
    // call.
    rows.riders = &riders;
    rows.names = &worldSession->names();
    rows.countries = &worldSession->countries();
    rows.efforts = &worldSession->efforts();
    rows.userIDs = &worldSession->userIDs();
    rows.rookies = &worldSession->rookies();
    rows.localDistance = localDistance;
    rows.loopLength = loopLength;
    rows.ownCountry = ownCountry;
    rows.ownEffort = ownEffort;
    rows.ownRookie = worldSession->isRookie();
    rows.pinned = pinned;
    return NearbyRiders::rows(rows);
}

// Copies everything by value, so what the world holds does not change as later frames come in.
RideWorldSocial RideSocial::worldSnapshot() const
{
    RideWorldSocial s;
    s.worldRiders = worldRiders();
    s.riderLaneMeters = riderLaneMeters();
    s.session.names = worldSession->names();
    s.session.countries = worldSession->countries();
    s.session.rookies = worldSession->rookies();
    for (const auto& [from, r] : worldSession->emotes().received())
        s.session.emotes.received[from] = {r.from, r.emote, r.at};
    if (const auto& latest = worldSession->emotes().latest())
        s.session.emotes.latest = RideWorldSocial::ReceivedEmote {latest->from, latest->emote, latest->at};
    return s;
}

} // namespace tarvik
