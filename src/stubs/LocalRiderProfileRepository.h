#pragma once

#include "foundation/KeyValueStore.h"

#include <memory>
#include <string>
#include <vector>

namespace tarvik {

// The rider's riding settings over the rider's key-value store. Only the list of the rider's own
// GPX courses exists so far; weight, shifting and hill feel come with the ride engine.
struct LocalRiderProfileRepository {
    static constexpr const char* customCourseIDsKey = "velmora.customCourseIDs";

    std::shared_ptr<KeyValueStore> store;

    // The ids stored under "velmora.customCourseIDs" (separated by commas), in stored order,
    // without empty parts and keeping only those that begin with "gpx-". Nothing stored gives an
    // empty list; a failing read is thrown.
    std::vector<std::string> customCourseIDs() const;
};

} // namespace tarvik
