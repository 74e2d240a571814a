/*
 * Keeps the emote state of a relay connection and tells listeners about changes. Incoming emotes
 * pass through receive(), sent ones through didSend(), whose dates nextSend() then reads to space
 * out further sends. The private setters compare first and signal only a real change, so renew()
 * and reset() on an empty log stay silent.
 */
#include "world_session/live/RideEmoteLog.h"

#include <algorithm>
#include <limits>

namespace tarvik {

namespace {

// Infinite dates keep their value when seconds are added and sort before or after every finite
// date.
constexpr Date distantPast(-std::numeric_limits<double>::infinity());
constexpr Date distantFuture(std::numeric_limits<double>::infinity());

} // namespace

// The earliest free rider counts, then the later of that and the global gap. With one rider emoted
// at 10 s and another at 12 s, the first is free at 15 s; the last send at 12 s allows 12.3 s, so
// the answer is 15 s.
Date RideEmoteLog::nextSend(const std::vector<uint32_t>& ids) const
{
    Date rider = distantFuture;
    for (const uint32_t id : ids) {
        const auto found = sentToRider.find(id);
        const Date free = found == sentToRider.end() ? distantPast : found->second.addingSeconds(perRiderSeconds);
        rider = std::min(rider, free);
    }
    const Date global = lastSent ? lastSent->at.addingSeconds(betweenSendsSeconds) : distantPast;
    return std::max(rider, global);
}

void RideEmoteLog::receive(RideEmote emote, uint32_t from, Date at)
{
    const Received r {from, emote, at};
    receivedFrom[from] = r;
    emit receivedChanged();
    setLatest(r);
}

void RideEmoteLog::didSend(RideEmote emote, const std::vector<uint32_t>& to, Date at)
{
    setSent(Sent {to, emote, at});
    for (const uint32_t id : to) {
        sentToRider[id] = at;
        emit sentToChanged();
    }
}

void RideEmoteLog::forget(uint32_t id)
{
    receivedFrom.erase(id);
    emit receivedChanged();
    // The latest emote becomes none; it does not fall back to an older one from another rider.
    if (latestReceived && latestReceived->from == id)
        setLatest(std::nullopt);
}

void RideEmoteLog::forget(const std::vector<uint32_t>& ids)
{
    bool any = false;
    // erase() stands left of the || so that it runs for every id, also after the first hit.
    for (const uint32_t id : ids)
        any = receivedFrom.erase(id) > 0 || any;
    if (any)
        emit receivedChanged();
    if (latestReceived && std::find(ids.begin(), ids.end(), latestReceived->from) != ids.end())
        setLatest(std::nullopt);
}

void RideEmoteLog::renew()
{
    setReceived({});
    setSentTo({});
    setLatest(std::nullopt);
}

void RideEmoteLog::reset()
{
    renew();
    setSent(std::nullopt);
}

void RideEmoteLog::setLatest(std::optional<Received> value)
{
    if (latestReceived == value)
        return;
    latestReceived = std::move(value);
    emit latestChanged();
}

void RideEmoteLog::setSent(std::optional<Sent> value)
{
    if (lastSent == value)
        return;
    lastSent = std::move(value);
    emit sentChanged();
}

void RideEmoteLog::setReceived(std::map<uint32_t, Received> value)
{
    if (receivedFrom == value)
        return;
    receivedFrom = std::move(value);
    emit receivedChanged();
}

void RideEmoteLog::setSentTo(std::map<uint32_t, Date> value)
{
    if (sentToRider == value)
        return;
    sentToRider = std::move(value);
    emit sentToChanged();
}

} // namespace tarvik
