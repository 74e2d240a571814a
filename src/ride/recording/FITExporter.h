#pragma once

#include "ride/engine/RideRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// A ride's records as a FIT activity file (protocol 2.0, profile 16.00): file_id, timer events,
// one record a second, one lap (two when the ride crossed a start line), session and activity.
struct FITExporter {
    // The whole file; none when there is no record or a record has an impossible time.
    static std::optional<std::vector<std::uint8_t>> encode(const std::vector<RideRecord>& records,
                                                           std::optional<double> distanceKM);
    // ASCII letters, digits, "_" and "-" stay, everything else becomes "_"; outer "_" are
    // trimmed; nothing left gives "ride".
    static std::string sanitizedName(const std::string& name);
};

} // namespace tarvik
