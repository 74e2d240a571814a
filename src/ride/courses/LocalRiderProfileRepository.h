#pragma once

#include "foundation/KeyValueStore.h"
#include "ride/courses/HillFeel.h"

#include <memory>
#include <string>
#include <vector>

namespace tarvik {

// The rider's ride settings, kept as texts in the rider's key-value store and read with the
// defaults and limits every caller relies on. Absent or unparsable values silently give the
// default and are never rewritten; the readers ending in OrDefault also turn a failing store into
// the default, with one support-log line ("read …", " failed: ", description).
struct LocalRiderProfileRepository {
    static constexpr const char* riderWeightKey = "velmora.riderWeightKG";
    static constexpr const char* shiftDifficultyKey = "velmora.shiftDifficulty";
    static constexpr const char* climbsKey = "velmora.hills.climbs";
    static constexpr const char* descentsKey = "velmora.hills.descents";
    static constexpr const char* steepestKey = "velmora.hills.steepest";
    static constexpr const char* rideRouteIDKey = "velmora.rideRouteID";
    static constexpr const char* customCourseIDsKey = "velmora.customCourseIDs";

    static constexpr double defaultWeightKG = 75;
    static constexpr double defaultShiftDifficulty = 1.0;

    std::shared_ptr<KeyValueStore> store;

    // The rider's weight in kg, limited to 35...250; 75 when absent, unparsable, not finite or
    // unreadable.
    double weightKGOrDefault() const;
    // The shifting difficulty factor, limited to 0.5...1.5; 1.0 when absent, unparsable or not
    // finite. A failing read is thrown.
    double shiftDifficulty() const;
    double shiftDifficultyOrDefault() const;
    // The hill feel from its three keys (each absent or unparsable one at its default), limited by
    // HillFeel. The first failing read is thrown.
    HillFeel hillFeel() const;
    HillFeel hillFeelOrDefault() const;
    // Writes the three values in order, each as the shortest text that reads back the same. The
    // first failing write is thrown; the keys before it stay written.
    void saveHillFeel(const HillFeel& feel) const;
    // The chosen course when it is a rideable catalogue course or a rider course whose file
    // exists; else "ec-slovenia-2026-mozjanca".
    std::string routeIDOrDefault() const;
    // The rider's own course ids in stored order: empty parts dropped, only "gpx-…" kept. A
    // failing read is thrown.
    std::vector<std::string> customCourseIDs() const;
};

} // namespace tarvik
