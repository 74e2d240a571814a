/*
 * Picks the value, measurement time and unit of one role out of a sample and turns them into text
 * if the value is present and fresh.
 */
#include "desktop/devices/DeskDeviceReading.h"

#include <cmath>

namespace tarvik {

std::optional<DeskDeviceReading> DeskDeviceReading::make(DeviceType type, const TrainerSample& sample,
                                                         std::optional<Date> receivedAt, Date now)
{
    std::optional<long long> value;
    std::optional<Date> measured;
    std::string unit;
    switch (type) {
    case DeviceType::heartRate:
        if (sample.heartRateBPM)
            value = *sample.heartRateBPM;
        measured = sample.heartRateMeasuredAt;
        unit = "bpm";
        break;
    case DeviceType::power:
        if (sample.powerWatts)
            value = *sample.powerWatts;
        measured = sample.powerMeasuredAt;
        unit = "W";
        break;
    case DeviceType::cadence:
        // A NaN or infinite cadence counts as no value, because converting it to an integer would
        // be undefined.
        if (sample.cadenceRPM && std::isfinite(*sample.cadenceRPM))
            value = static_cast<long long>(std::round(*sample.cadenceRPM)); // halves away from zero
        measured = sample.cadenceMeasuredAt;
        unit = "rpm";
        break;
    case DeviceType::trainer:
    case DeviceType::controller:
        return std::nullopt;
    }
    if (!value)
        return std::nullopt;
    const std::optional<Date> at = measured ? measured : receivedAt;
    // Age is taken from the measurement if it has a time, else from the arrival: a value of 1000 s
    // shows at 1004.9 and is gone at 1005.
    if (!at || now.secondsSince(*at) >= 5.0)
        return std::nullopt;
    return DeskDeviceReading {std::to_string(*value), unit};
}

} // namespace tarvik
