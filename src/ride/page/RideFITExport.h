#pragma once

#include "ride/recording/RideSummary.h"
#include "ride/engine/RideRecord.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The FIT export of the ride page: the file name it proposes and the write to the place the
// rider chose, replacing a file there whole or not at all.
struct RideFITExport {
    // The sanitised ride name with ".fit": "Morning Ride!" → "Morning_Ride.fit".
    static std::string proposedName(const RideSummary& summary);
    // Encodes and writes the ride; the description of the failure, none on success.
    static std::optional<std::string> write(const std::vector<RideRecord>& records, const RideSummary& summary,
                                            const std::filesystem::path& file);
};

} // namespace tarvik
