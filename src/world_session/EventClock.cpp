/*
 * Estimates the relay clock's offset from probe answers. roundTrip() re-picks it after each
 * accepted answer, and seed() fills in until then.
 */
#include "world_session/EventClock.h"

#include <cmath>

namespace tarvik {

void EventClock::roundTrip(double sentMilliseconds, double serverMilliseconds, Date receivedAt)
{
    const double received = receivedAt.unixSeconds();
    const double sent = sentMilliseconds / 1000;
    const double rtt = received - sent;
    // The negated test also drops a round trip that is not a number.
    if (!(rtt >= 0 && rtt < 10) || !std::isfinite(serverMilliseconds))
        return;
    if (samples.size() >= keptSamples)
        samples.erase(samples.begin());
    // Takes the relay to have answered midway: sent 100 s, received 100.2 s, relay 101 s gives 0.9
    // s.
    samples.push_back({rtt, serverMilliseconds / 1000 - (sent + received) / 2});
    const Sample* best = &samples.front();
    for (const Sample& s : samples) {
        // Strictly less, so the older of equals wins.
        if (s.rtt < best->rtt)
            best = &s;
    }
    offset = best->offset;
}

void EventClock::seed(double serverMilliseconds, Date at)
{
    if (!samples.empty() || !std::isfinite(serverMilliseconds))
        return;
    offset = serverMilliseconds / 1000 - at.unixSeconds();
}

} // namespace tarvik
