#pragma once

#include "foundation/Date.h"

#include <optional>
#include <vector>

namespace tarvik {

// How far the relay's clock runs ahead of the local one, estimated from the round trips of
// "time" probes: the offset of the quickest of the eight newest answers. Relay times are
// milliseconds since 1970; a missing offset counts as 0 for every conversion.
struct EventClock {
    struct Sample {
        double rtt = 0;
        double offset = 0;
        bool operator==(const Sample&) const = default;
    };
    static constexpr std::size_t keptSamples = 8;

    std::optional<double> offset; // seconds, relay minus local
    std::vector<Sample> samples;  // oldest first

    // One probe answer: the probe's own send time as echoed, the relay's clock when it answered,
    // and when the answer was handled. Answers outside 0 <= rtt < 10 s are dropped.
    void roundTrip(double sentMilliseconds, double serverMilliseconds, Date receivedAt);
    // The relay's clock from "hello", taken only while no probe has answered.
    void seed(double serverMilliseconds, Date at);
    void clear() { *this = EventClock {}; }

    // The relay's clock now, seconds since 1970.
    double relayUnixSeconds(Date local) const { return local.unixSeconds() + offset.value_or(0); }
    // A relay stamp (milliseconds since 1970) as a local date.
    Date localDate(double stampMilliseconds) const
    {
        return Date::fromUnix(stampMilliseconds / 1000 - offset.value_or(0));
    }
    // The "st" of an outbound position: only once a probe has answered.
    std::optional<double> stamp(Date local) const
    {
        if (samples.empty())
            return std::nullopt;
        return relayUnixSeconds(local) * 1000;
    }
    bool operator==(const EventClock&) const = default;
};

} // namespace tarvik
