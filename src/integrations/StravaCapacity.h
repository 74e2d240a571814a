#pragma once

#include "foundation/Date.h"
#include "foundation/KeyValueStore.h"

#include <string>

namespace tarvik {

// While Strava is full for new connections: the moment it last refused one, kept for three days
// in the install's standard settings ("strava.capacityFullAt", seconds since the reference date),
// and Strava's own page where a rider adds a ride file by hand meanwhile.
struct StravaCapacity {
    static constexpr const char* key = "strava.capacityFullAt";
    static constexpr double holdSeconds = 259200;

    // A setting so a test or a mirror can move it; Strava's own page otherwise.
    static std::string uploadPage();
    // Whether the mark is under three days old; a mark in the future counts as full. A missing,
    // unreadable or malformed mark is not full.
    static bool isFull(KeyValueStore* defaults, Date now);
    // Writes the mark (a connect refused as full) and removes it (Strava found connected); a
    // store failure is thrown.
    static void markFull(KeyValueStore& defaults, Date now);
    static void clear(KeyValueStore& defaults);
};

} // namespace tarvik
