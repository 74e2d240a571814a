#pragma once

#include "devices/SensorField.h"
#include "devices/SensorReading.h"
#include "devices/SensorSource.h"
#include "devices/SourceArbiter.h"
#include "devices/TrainerSample.h"
#include "foundation/Date.h"

#include <optional>
#include <set>

namespace tarvik {

// Keeps one current value per quantity from the readings of several devices. Power, cadence and
// heart rate go through a SourceArbiter each; a power meter that reads zero while the trainer
// clearly sees the rider pedalling is set aside; every value expires 5 s after it was last
// renewed. The merger never reads a clock: the caller passes each reading's wall-clock time.
// A plain value, used on its owning service's thread.
struct SensorMerger {
    struct TrainerPower {
        int watts = 0;
        Date at;

        bool operator==(const TrainerPower&) const = default;
    };

    static constexpr int maximumPowerWatts = 4000;
    static constexpr double maximumCadenceRPM = 250.0;
    static constexpr int minimumHeartRateBPM = 25;
    static constexpr int maximumHeartRateBPM = 250;
    static constexpr double expirySeconds = 5.0;
    static constexpr double liveSeconds = 3.0;
    static constexpr int quietTrainerWatts = 50; // at or below: the trainer does not vouch for pedalling
    static constexpr double stuckMeterSeconds = 5.0;

    SensorReading reading;
    std::optional<Date> powerAt;
    std::optional<Date> cadenceAt;
    std::optional<Date> heartRateAt;
    std::optional<Date> speedAt;
    std::optional<Date> balanceAt;
    SourceArbiter power {SensorField::power, {}, {}, {}};
    SourceArbiter cadence {SensorField::cadence, {}, {}, {}};
    SourceArbiter heartRate {SensorField::heartRate, {}, {}, {}};
    std::optional<TrainerPower> trainerPower; // the trainer's own last power
    std::optional<Date> pedalledAt;           // cadence above zero last seen, any source
    std::optional<Date> meterZeroSince;       // start of the current stuck-meter stretch

    // Merges one device's reading that arrived at `at` and returns the merged values. `vetted`
    // names the quantities whose change of source the caller has already decided (the combined
    // service); device services pass none. An empty reading only ages the values.
    SensorReading merge(const SensorReading& next, SensorSource source, Date at, const std::set<SensorField>& vetted = {});

    // The sample of the current values, with the source of each arbitrated value it has.
    TrainerSample sample() const;

    bool operator==(const SensorMerger&) const = default;

private:
    bool meterStuck(int watts, Date now);
};

} // namespace tarvik
