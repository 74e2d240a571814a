#pragma once

#include "foundation/Date.h"
#include "foundation/JsonFwd.h"
#include "training/TrainingZoneKind.h"
#include "training/ZoneSource.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

struct Workout;

// One measure (watts or beats per minute) divided into named zones by whole-number upper limits.
// Zone i covers upperBounds[i - 1] + 1 (0 for zone 0) up to and including upperBounds[i]; the last
// zone, one more than there are bounds, is open-ended.
struct TrainingZoneSet {
    std::vector<std::string> names;
    std::vector<int> upperBounds;
    // The FTP (power) or maximum heart rate the limits were derived from.
    std::optional<int> reference;
    ZoneSource source;
    Date updatedAt;

    // The default seven power zones from an FTP (bounds at 55, 75, 90, 105, 120 and 150 %, rounded
    // down), source "FTP". The FTP is not checked: 0 gives a set that fails validation.
    static TrainingZoneSet power(int ftp, Date updatedAt);
    // The default five heart-rate zones from a maximum (bounds at 60, 70, 80 and 90 %, rounded,
    // minus 1), source "Max heart rate". The maximum is not checked.
    static TrainingZoneSet heartRate(int maximum, Date updatedAt);

    // Throws ZoneError(invalid) unless there are 1 to 9 bounds, one more name than bounds, no
    // blank name (spaces and tabs trimmed), a first bound of at least 1 and rising bounds.
    void validate() const;

    // Every upper bound plus 0.5: a whole-number value equal to a bound stays in the lower zone.
    std::vector<double> boundaries() const;

    // "0–137 W", "138–187 W", "376+ W". Throws std::out_of_range for an index that names no zone.
    std::string range(int index, std::string_view unit) const;

    // "Z1" for index 0; "—" without an index.
    static std::string chip(std::optional<int> index);

    // Planned seconds in each zone (one entry per name) of a workout ridden at an FTP; free-ride
    // segments count nowhere.
    std::vector<double> plannedDurations(const Workout& workout, int ftp) const;

    Json toJson() const;
    static TrainingZoneSet fromJson(const Json& j);

    friend bool operator==(const TrainingZoneSet&, const TrainingZoneSet&) = default;
};

// The points (fractions 0...1 of a linear ramp from `from` to `to`) where the ramp crosses a
// boundary of `zones`: 0, the crossings and 1, ascending; [0, 1] for a steady value.
std::vector<double> zoneFractions(double from, double to, const TrainingZoneSet& zones);

// The rider's sets, at most one per kind.
using TrainingZoneSets = std::map<TrainingZoneKind, TrainingZoneSet>;

// Stored as an array alternating kind string and set object: ["power", {...}, "heartRate", {...}].
// Read in either pair order; a kind given twice keeps its later set.
template<>
struct JsonCodec<TrainingZoneSets> {
    static Json toJson(const TrainingZoneSets& sets);
    static TrainingZoneSets fromJson(const Json& j);
};

} // namespace tarvik
