#pragma once

// Qt first: moc misreads <compare> (through Date.h) when it comes before any Qt header.
#include <QObject>

#include "foundation/Date.h"
#include "world_session/RideEmote.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace tarvik {

// The emotes of one relay connection: the last received from each rider, the latest from
// anyone, the last sent and when each rider last got one; and when the next emote may go.
// Written only by the world session. Main thread only.
class RideEmoteLog final : public QObject {
    Q_OBJECT

public:
    struct Received {
        uint32_t from = 0;
        RideEmote emote = RideEmote::rideOn;
        Date at;
        bool operator==(const Received&) const = default;
    };
    struct Sent {
        std::vector<uint32_t> to;
        RideEmote emote = RideEmote::rideOn;
        Date at;
        bool operator==(const Sent&) const = default;
    };
    static constexpr double perRiderSeconds = 5;
    static constexpr double betweenSendsSeconds = 0.3;

    using QObject::QObject;

    const std::map<uint32_t, Received>& received() const { return receivedFrom; }
    const std::optional<Received>& latest() const { return latestReceived; }
    const std::optional<Sent>& sent() const { return lastSent; }
    const std::map<uint32_t, Date>& sentTo() const { return sentToRider; }

    // The earliest date an emote to these riders may go: once one of them has been free for 5 s
    // and 0.3 s after the last emote at all. The distant future for nobody.
    Date nextSend(const std::vector<uint32_t>& ids) const;

    void receive(RideEmote emote, uint32_t from, Date at);
    void didSend(RideEmote emote, const std::vector<uint32_t>& to, Date at);
    void forget(uint32_t id);
    // Forgets each of `ids` at once, told once.
    void forget(const std::vector<uint32_t>& ids);
    // A new relay connection: nothing received, nobody recently emoted; the last send stays.
    void renew();
    // Leaving the relay: everything goes.
    void reset();

signals:
    void receivedChanged();
    void latestChanged();
    void sentChanged();
    void sentToChanged();

private:
    void setLatest(std::optional<Received> value);
    void setSent(std::optional<Sent> value);
    void setReceived(std::map<uint32_t, Received> value);
    void setSentTo(std::map<uint32_t, Date> value);

    std::map<uint32_t, Received> receivedFrom;
    std::optional<Received> latestReceived;
    std::optional<Sent> lastSent;
    std::map<uint32_t, Date> sentToRider;
};

} // namespace tarvik
