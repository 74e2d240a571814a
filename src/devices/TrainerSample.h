#pragma once

#include "devices/FieldSources.h"
#include "foundation/Date.h"

#include <optional>

namespace tarvik {

// One merged sample as a trainer service publishes it. An absent field means there is no current
// value, not zero.
struct TrainerSample {
    std::optional<int> powerWatts;
    std::optional<Date> powerMeasuredAt; // wall clock
    std::optional<double> cadenceRPM;
    std::optional<double> speedKPH;
    std::optional<double> trainerSpeedKPH; // the trainer's own speed, kept beside speedKPH
    std::optional<int> heartRateBPM;
    // Left share of the pedal power balance in half-percent steps, 0 to 200.
    std::optional<int> leftBalanceHalfPercent;
    std::optional<Date> cadenceMeasuredAt;
    std::optional<Date> heartRateMeasuredAt;
    FieldSources sources;

    bool operator==(const TrainerSample&) const = default;
};

} // namespace tarvik
