#pragma once

#include "stubs/RideSummary.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace tarvik {

// The ride history database of one rider. Until the ride recording exists there is no database
// to read: listing fails, and callers treat that as no rides.
class SQLiteRideHistory {
public:
    // No database file: the shared history at its default place.
    SQLiteRideHistory(std::optional<std::filesystem::path> databaseURL,
                      std::optional<std::filesystem::path> recordingsDirectory);

    // The completed rides, newest start first. Throws on database errors.
    std::vector<RideSummary> listSummaries() const;

private:
    std::optional<std::filesystem::path> database;
    std::optional<std::filesystem::path> recordings;
};

} // namespace tarvik
