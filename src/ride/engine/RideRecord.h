#pragma once

#include "devices/TrainerSample.h"
#include "foundation/Date.h"
#include "ride/engine/RouteSample.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace tarvik {

// One recorded second of a ride: the reading, the target in force and where the rider was.
struct RideRecord {
    Date timestamp;                   // the tick's time stamp, or the engine clock when it had none
    double elapsed = 0.0;             // counted ride time; stopped and coasting seconds repeat the one before
    std::optional<int> targetWatts;   // absent in a second without a power target
    TrainerSample sample;             // power averaged over the second, speed filled in by the engine
    std::optional<RouteSample> route; // absent for a ride without a course

    friend bool operator==(const RideRecord&, const RideRecord&) = default;
};

// Answers over the records of a ride in order. A record is a jump when its course distance lies
// below that of the record with a course sample before it, or more than 100 m beyond it: the
// rider was put back at the start line or moved ahead by a group start. Records without a course
// sample are skipped, neither compared nor remembered; the first record with one is no jump.

// The index of the last jump, 0 when there is none. Laps, climb efforts and the climb card only
// count records from here on.
std::size_t lineIndex(const std::vector<RideRecord>& records);
// The first index at or after lineIndex whose course distance lies beyond the line's; absent when
// lineIndex is 0, the record there has no course sample, or no later record passes it.
std::optional<std::size_t> goIndex(const std::vector<RideRecord>& records);
// The records with course distances re-based to metres ridden since the start of the ride, so a
// jump neither adds nor removes ridden distance. The ride starts one second before the first
// record, at its distance less its speed (0 when that is negative or there is no speed).
std::vector<RideRecord> countedFromStart(const std::vector<RideRecord>& records);
// The re-based distance of the last record; absent without records or when the last record has
// no course sample.
std::optional<double> riddenMeters(const std::vector<RideRecord>& records);

} // namespace tarvik
