/*
 * Computes crank cadence from the change in revolutions and event time between two successive
 * readings.
 */
#include "devices/CrankCadenceTracker.h"

namespace tarvik {

std::optional<double> CrankCadenceTracker::update(CrankData reading)
{
    const std::optional<CrankData> last = previous;
    previous = reading;
    if (!last)
        return std::nullopt;
    // Differences modulo 65536: the counters wrap.
    const auto revolutions = static_cast<std::uint16_t>(reading.revolutions - last->revolutions);
    const auto time = static_cast<std::uint16_t>(reading.eventTime - last->eventTime);
    if (time == 0)
        return std::nullopt;
    if (revolutions == 0)
        return 0.0;
    // Event time counts 1/1024 s, so 1 revolution in 1024 ticks is 60 rpm.
    return static_cast<double>(revolutions) * 60.0 * 1024.0 / static_cast<double>(time);
}

} // namespace tarvik
