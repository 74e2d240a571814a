/*
 * Keeps the rider's link to the relay for one route: it opens a socket, turns its frames into a
 * table of the other riders, and sends positions, clock probes and emotes. When a socket ends it
 * waits and opens another, unless the relay declared the session over. Between connect() and
 * disconnect(), publish() is the call to make regularly, since it also prunes stale riders and
 * probes the clock. A generation number, raised for each socket and each teardown, lets callbacks
 * from older sockets be ignored. Riders with a position sit in a vector with an id-to-index map
 * beside it, while seenAt is the roster the cap counts.
 */
#include "world_session/live/WorldSession.h"

#include "account/RiderDetails.h"
#include "foundation/StringTable.h"
#include "world_session/WorldRelay.h"

#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

Q_LOGGING_CATEGORY(worldLog, "tarvik.world")

// A hostile relay may send refused frames without end: the log names the first few only.
constexpr int loggedRefusals = 20;

// Encodes the slash too, so an id stays a single path segment: "a/b" becomes "a%2Fb".
QByteArray percentEncoded(const std::string& room)
{
    return QByteArray::fromStdString(room).toPercentEncoding();
}

} // namespace

WorldSession::WorldSession(QUrl baseURL, MakeSocket factory, Scheduler& s, QObject* parent)
    : QObject(parent), base(std::move(baseURL)), makeSocket(std::move(factory)), scheduler(s)
{
}

WorldSession::~WorldSession()
{
    ++generation;
    retry.cancel();
    if (socket)
        socket->close();
}

std::optional<QUrl> WorldSession::socketURL(const QUrl& baseURL, const std::string& routeID)
{
    // Only over TLS: the upgrade carries the rider's bearer token.
    const QString scheme = baseURL.scheme();
    // Percent encoding leaves dots as they are, so "." and ".." would be read as path steps and
    // not as a route's name.
    if (routeID.empty() || routeID == "." || routeID == ".." || !baseURL.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("wss")))
        return std::nullopt;
    QUrl url = baseURL;
    QString path = baseURL.path(QUrl::FullyEncoded);
    if (!path.endsWith(u'/'))
        path += u'/';
    path += QStringLiteral("v1/world/") + QString::fromLatin1(percentEncoded(routeID));
    // The path is already encoded. Tolerant mode keeps its percent sequences, where decoded mode
    // would encode the percent signs again.
    url.setPath(path, QUrl::TolerantMode);
    url.setScheme(QStringLiteral("wss"));
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    return url;
}

void WorldSession::connect(const std::string& routeID, const std::string& token)
{
    // Clears the former route's riders, event and clock, and drops a retry that is still waiting.
    disconnect();
    const auto url = socketURL(base, routeID);
    // Without a URL the session stays disconnected and no retry is scheduled, since waiting would
    // not change the outcome.
    if (!url) {
        failure = localizedText("tarvik is not configured in this build.");
        emit connectionChanged();
        return;
    }
    request = WorldUpgradeRequest {*url, token, 60};
    backOff = 1;
    openSocket();
}

void WorldSession::openSocket()
{
    // The callbacks below carry this number, and a later socket or a disconnect() makes it stale.
    const uint64_t mine = ++generation;
    socket = makeSocket(*request);
    ++made;
    emit connectionChanged();
    if (!socket) {
        // A factory that gives no socket is treated like a connection that dropped, so the same
        // back-off applies.
        socketEnded(mine, "The world relay could not be reached.");
        return;
    }
    QPointer<WorldSession> self(this);
    socket->onText = [self, mine](std::string text) {
        if (!self || self->generation != mine)
            return;
        self->handle(text);
        // `connected` is set by "hello", so a relay that accepts the upgrade and then drops the
        // socket without one still meets growing waits.
        if (self->connected)
            self->backOff = 1;
    };
    socket->onEnded = [self, mine](std::string error) {
        if (!self)
            return;
        // The socket calls from inside its own signal: tear it down at the next turn.
        QMetaObject::invokeMethod(
            self.data(), [self, mine, error] {
                if (self)
                    self->socketEnded(mine, error);
            },
            Qt::QueuedConnection);
    };
}

void WorldSession::socketEnded(uint64_t mine, const std::string& error)
{
    // The end arrives through the event queue, possibly after disconnect() or a newer socket; it
    // must not touch their state.
    if (mine != generation || !request)
        return;
    failure = error;
    std::optional<int> code;
    if (socket) {
        // The code has to be read before the socket is let go, as it decides below whether to
        // reconnect.
        code = socket->closeCode();
        socket->close();
        socket.reset();
    }
    connected = false;
    // Lets the first publish() after a reconnect go out at once, and not be held back as too soon
    // or unchanged.
    lastPosition.reset();
    if (code == WorldRelay::sessionEnded) {
        qCInfo(worldLog) << "World relay ended the session; not reconnecting";
        ended = true;
        // Without a request no retry can start; connect() has to supply a new one.
        request.reset();
        emit connectionChanged();
        return;
    }
    emit connectionChanged();
    const double wait = backOff;
    // The riders stay in place during the wait, until they go stale or the next "hello" replaces
    // them. The waits run 1, 2, 4 seconds and so on up to maxBackOffSeconds, because the value is
    // doubled only when a retry fires.
    retry = scheduler.after(wait, [this] {
        backOff = std::min(backOff * 2, maxBackOffSeconds);
        openSocket();
    });
}

// May be called in any state, and emits all three signals even if nothing was connected. The
// generation goes up first, so nothing the closing socket reports can reach the cleared state.
void WorldSession::disconnect()
{
    ++generation;
    retry.cancel();
    request.reset();
    if (socket) {
        socket->close();
        socket.reset();
    }
    connected = false;
    clearRiders();
    ownRookie = false;
    ownID.reset();
    lastPosition.reset();
    ended = false;
    emoteLog.reset();
    currentEvent.reset();
    ownSlot.reset();
    riderSlots.clear();
    warming.clear();
    cancelled = false;
    eventClock.clear();
    probedAt.reset();
    emit connectionChanged();
    emit ridersChanged();
    emit eventChanged();
}

void WorldSession::refuse(const char* why)
{
    ++refused;
    if (refused <= loggedRefusals)
        qCInfo(worldLog) << "World relay frame dropped:" << why;
    if (refused == loggedRefusals)
        qCInfo(worldLog) << "Further dropped world relay frames are not logged";
}

void WorldSession::handle(const std::string& text)
{
    auto decoded = WorldMessageDecoder::decode(text);
    if (!decoded.message) {
        refuse(decoded.refusal);
        return;
    }
    const WorldMessage& m = *decoded.message;
    const Date at = now();
    switch (m.t) {
    case WorldMessageType::hello: onHello(m, at); return;
    case WorldMessageType::join: {
        if (!m.id)
            return;
        const uint32_t id = *m.id;
        // Checked before anything is stored, so a refused rider leaves no entry in the tables.
        if (!admits(id))
            return refuse("rider cap reached");
        sawName(id, at);
        riderNames[id] = m.name.value_or("");
        // A field left out of a "join" erases the earlier value, so a repeated one can't mix old
        // and new details.
        if (m.userId)
            riderUserIDs[id] = *m.userId;
        else
            riderUserIDs.erase(id);
        if (m.slot)
            riderSlots[id] = *m.slot;
        else
            riderSlots.erase(id);
        if (m.rookie == true)
            riderRookies.insert(id);
        else
            riderRookies.erase(id);
        emit ridersChanged();
        emit eventChanged();
        return;
    }
    case WorldMessageType::pos: onPosition(m, at); return;
    case WorldMessageType::time:
        if (m.c && m.now)
            eventClock.roundTrip(*m.c, *m.now, at);
        return;
    case WorldMessageType::event:
        // Only ever raised here: a later event frame or "hello" does not take a cancellation back,
        // disconnect() does.
        if (m.cancelled == true)
            cancelled = true;
        if (m.event)
            currentEvent = m.event;
        emit eventChanged();
        return;
    case WorldMessageType::leave:
        if (!m.id)
            return;
        forgetRider(*m.id);
        emoteLog.forget(*m.id);
        emit ridersChanged();
        emit eventChanged();
        return;
    case WorldMessageType::emote: {
        // Only from a rider the session knows: an unknown sender would be kept past every prune.
        if (!m.from || (ownID && *m.from == *ownID) || !m.e || !seenAt.count(*m.from))
            return;
        RideEmote emote;
        if (!parse(*m.e, &emote))
            return;
        emoteLog.receive(emote, *m.from, at);
        return;
    }
    }
}

// A "hello" restates the whole room, on the first connection and after each reconnect, so what was
// known of the others is dropped before its list is read.
void WorldSession::onHello(const WorldMessage& m, Date at)
{
    if (m.proto && *m.proto > WorldRelay::protocol && !loggedNewerProtocol) {
        loggedNewerProtocol = true;
        qCInfo(worldLog).nospace() << "World relay speaks protocol " << *m.proto << ", this app "
                                   << WorldRelay::protocol << "; reading the fields it knows";
    }
    connected = true;
    // Set ahead of the loop, which uses it to leave the rider's own entry out.
    ownID = m.you;
    ownRookie = m.rookie == true;
    if (m.now)
        eventClock.seed(*m.now, at);
    currentEvent = m.event;
    ownSlot = m.slot;
    // clearRiders() does not touch the slots and the warming set, so they are cleared beside it.
    riderSlots.clear();
    warming.clear();
    clearRiders();
    emoteLog.renew();
    if (m.riders) {
        for (const WorldRiderInfo& r : *m.riders) {
            if (ownID && r.id == *ownID)
                continue;
            if (!admits(r.id)) {
                refuse("rider cap reached");
                continue;
            }
            sawName(r.id, at);
            riderNames[r.id] = r.name.value_or("");
            if (r.userId)
                riderUserIDs[r.id] = *r.userId;
            if (r.rookie == true)
                riderRookies.insert(r.id);
            if (r.slot)
                riderSlots[r.id] = *r.slot;
            if (r.w == true)
                warming.insert(r.id);
            metadata(r.id, r.country, r.wkg);
            // Without a distance the rider is on the roster by name only and stays out of
            // `others`.
            if (r.d)
                putRider({r.id, *r.d, r.v.value_or(0), r.c.value_or(0), r.p == true, false, std::nullopt}, at);
        }
    }
    emit connectionChanged();
    emit ridersChanged();
    emit eventChanged();
}

void WorldSession::onPosition(const WorldMessage& m, Date at)
{
    if (!m.id || (ownID && *m.id == *ownID) || !m.d)
        return;
    const uint32_t id = *m.id;
    if (!admits(id))
        return refuse("rider cap reached");
    metadata(id, m.country, m.wkg);
    const bool wasWarming = warming.count(id);
    if (m.w == true)
        warming.insert(id);
    else
        warming.erase(id);
    double age = 0;
    // Carries the position forward by the age of its stamp: 1000 m at 10 m/s with an age of 2 s
    // becomes 1020 m. A stamp ahead of the local clock counts as age 0, and an old one as
    // maxAgeSeconds at most.
    if (const auto stamp = m.st ? m.st : m.at)
        age = std::clamp(at.secondsSince(eventClock.localDate(*stamp)), 0.0, maxAgeSeconds);
    // std::clamp lets NaN through, and it would spread into the distance.
    if (!std::isfinite(age))
        age = 0;
    const bool paused = m.p == true;
    double distance = *m.d;
    if (!paused && m.v)
        distance += age * *m.v;
    // The distance now holds for `at`, which putRider() stores as the time seen, so courseMeters()
    // does not add the same age again.
    putRider({id, distance, m.v.value_or(0), m.c.value_or(0), paused, false, std::nullopt}, at);
    emit ridersChanged();
    // A position touches the event's view only when the warming flag flips.
    if (wasWarming != static_cast<bool>(warming.count(id)))
        emit eventChanged();
}

// A missing or unacceptable value erases the stored one, so an old country or effort never stands
// beside a newer position.
void WorldSession::metadata(uint32_t id, const std::optional<std::string>& country, std::optional<double> effort)
{
    if (country && RiderDetails::isCountryCode(*country))
        riderCountries[id] = *country;
    else
        riderCountries.erase(id);
    if (effort && std::isfinite(*effort) && *effort >= 0 && *effort <= 40)
        riderEfforts[id] = *effort;
    else
        riderEfforts.erase(id);
}

// A known rider passes even when the roster is full; the cap turns away new ids only. Riders known
// by name alone count too.
bool WorldSession::admits(uint32_t id) const
{
    return seenAt.count(id) || seenAt.size() < maxRiders;
}

void WorldSession::sawName(uint32_t id, Date at)
{
    // A rider with a position keeps the time of that position. Refreshing it here would make
    // courseMeters() project from the wrong moment and put off pruning.
    if (!riderIndex.count(id))
        seenAt[id] = at;
}

// The pointer leads into `others`, so it holds only until a frame, a prune or a disconnect changes
// that vector.
const WorldRemoteRider* WorldSession::rider(uint32_t id) const
{
    const auto found = riderIndex.find(id);
    return found == riderIndex.end() ? nullptr : &others[found->second];
}

void WorldSession::putRider(const WorldRemoteRider& rider, Date at)
{
    // The index offered is the place push_back() will fill. A known rider is overwritten in place,
    // which keeps the order.
    const auto [found, added] = riderIndex.try_emplace(rider.id, others.size());
    if (added)
        others.push_back(rider);
    else
        others[found->second] = rider;
    seenAt[rider.id] = at;
}

void WorldSession::forgetRider(uint32_t id)
{
    if (const auto found = riderIndex.find(id); found != riderIndex.end()) {
        const std::size_t place = found->second;
        riderIndex.erase(found);
        others.erase(others.begin() + static_cast<std::ptrdiff_t>(place));
        // Those behind the gap move down by one: with four riders, removing index 1 turns 2 and 3
        // into 1 and 2.
        for (std::size_t i = place; i < others.size(); ++i)
            riderIndex[others[i].id] = i;
    }
    forgetMetadata(id);
}

// Leaves `others` and riderIndex to the caller, which must bring them into line.
void WorldSession::forgetMetadata(uint32_t id)
{
    riderNames.erase(id);
    riderCountries.erase(id);
    riderEfforts.erase(id);
    riderUserIDs.erase(id);
    riderRookies.erase(id);
    riderSlots.erase(id);
    warming.erase(id);
    seenAt.erase(id);
}

void WorldSession::clearRiders()
{
    others.clear();
    riderIndex.clear();
    riderNames.clear();
    riderCountries.clear();
    riderEfforts.clear();
    riderUserIDs.clear();
    riderRookies.clear();
    seenAt.clear();
}

// Projects each moving rider to `at`: one seen at 500 m and 8 m/s, 1.5 s ago, is put at 512 m. The
// age limit stops a silent rider from running on, and paused riders are left out.
std::vector<double> WorldSession::courseMeters(Date at) const
{
    std::vector<double> out;
    for (const WorldRemoteRider& r : others) {
        if (r.paused)
            continue;
        double age = 0;
        if (const auto found = seenAt.find(r.id); found != seenAt.end())
            age = std::clamp(at.secondsSince(found->second), 0.0, maxAgeSeconds);
        out.push_back(r.distanceMeters + r.speedMetersPerSecond * age);
    }
    return out;
}

void WorldSession::prune(Date at)
{
    // Only riders with a position go stale: one known from "hello" or "join" alone keeps its
    // name, start slot and emotes until "leave", the next "hello" or a disconnect. The roster's
    // count bounds those (`admits`).
    std::vector<uint32_t> stale;
    for (const WorldRemoteRider& r : others) {
        const auto found = seenAt.find(r.id);
        if (found == seenAt.end() || at.secondsSince(found->second) > pruneSeconds)
            stale.push_back(r.id);
    }
    if (stale.empty())
        return;
    // This also takes the ids out of seenAt, which the pass below uses to tell who stays.
    for (const uint32_t id : stale)
        forgetMetadata(id);
    emoteLog.forget(stale);
    // One pass keeps the others in order, however many go.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < others.size(); ++i) {
        if (seenAt.count(others[i].id))
            others[kept++] = others[i];
    }
    others.resize(kept);
    riderIndex.clear();
    for (std::size_t i = 0; i < others.size(); ++i)
        riderIndex[others[i].id] = i;
    emit ridersChanged();
    emit eventChanged();
}

// True means the text was handed to the socket, not that the relay received it.
bool WorldSession::send(const std::optional<std::string>& text)
{
    if (!text || !socket)
        return false;
    socket->send(*text);
    return true;
}

void WorldSession::probeClock(Date at)
{
    if (!socket || !connected)
        return;
    if (probedAt) {
        const double since = at.secondsSince(*probedAt);
        // The first five samples are gathered quickly, at least 0.4 s apart; after that one probe
        // a minute is enough.
        const double spacing = eventClock.samples.size() < 5 ? 0.4 : 60;
        if (since < spacing)
            return;
    }
    probedAt = at;
    send(WorldRelay::timeProbe(at.unixSeconds() * 1000));
}

bool WorldSession::publish(double distance, double speed, double cadence, bool paused,
                           const std::optional<std::string>& country, std::optional<double> wattsPerKG, bool warmUp)
{
    const Date at = now();
    // Runs before the connection check, so stale riders also disappear while the link is down.
    prune(at);
    if (!socket || !connected)
        return false;
    if (currentEvent)
        probeClock(at);
    if (lastPosition) {
        const double since = at.secondsSince(lastPosition->at);
        if (since < publishSpacing)
            return false;
        // While moving, a changed effort alone is no reason to send, as it goes out with the next
        // change of distance. At a standstill it is.
        const bool effortSame = lastPosition->effort == wattsPerKG || speed > 0;
        // An unchanged position is still repeated once publishRepeat has passed.
        if (lastPosition->distance == distance && lastPosition->paused == paused && lastPosition->country == country && effortSame && since < publishRepeat)
            return false;
    }
    lastPosition = LastSent {distance, paused, country, wattsPerKG, at};
    WorldRelay::Position p;
    p.distance = distance;
    p.speed = speed;
    p.cadence = cadence;
    p.paused = paused;
    p.country = country;
    p.wattsPerKG = wattsPerKG;
    p.warmUp = warmUp;
    // Stamps are given only during an event, which is also when publish() probes the clock.
    if (currentEvent)
        p.stamp = eventClock.stamp(at);
    return send(WorldRelay::position(p));
}

bool WorldSession::sendEmote(RideEmote emote, const std::vector<uint32_t>& ids)
{
    const Date at = now();
    std::vector<uint32_t> to;
    for (const uint32_t id : ids) {
        if (ownID && id == *ownID)
            continue;
        const auto last = emoteLog.sentTo().find(id);
        // A rider who got an emote too recently is skipped, while the others still receive theirs.
        if (last != emoteLog.sentTo().end() && at.secondsSince(last->second) < RideEmoteLog::perRiderSeconds)
            continue;
        // Ids past the limit are dropped, so the order of `ids` decides who is kept.
        if (to.size() < WorldRelay::maxEmoteRecipients)
            to.push_back(id);
    }
    if (!socket || !connected || to.empty())
        return false;
    // Written as "not at least" so that a NaN age also counts as too soon.
    if (emoteLog.sent() && !(at.secondsSince(emoteLog.sent()->at) >= RideEmoteLog::betweenSendsSeconds))
        return false;
    if (!send(WorldRelay::emote(to, emote)))
        return false;
    // Recorded only after the send went through, so a failed attempt starts no waiting time.
    emoteLog.didSend(emote, to, at);
    return true;
}

} // namespace tarvik
