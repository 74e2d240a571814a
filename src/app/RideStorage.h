#pragma once

#include "ride/recording/RideHistoryRepository.h"
#include "ride/recording/RideRecorder.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace tarvik {

// The opened per-rider ride storage: the history and the recorder, or why they could not be had.
struct RideStorage {
    static constexpr const char* databaseName = "velmora_rides.db";

    std::shared_ptr<RideRecorder> recorder;
    std::shared_ptr<RideHistoryRepository> history;
    std::optional<std::string> persistenceError;

    // No folder: the history and recorder at their default places. A folder: made with its
    // parents, the database and the ride files inside it. Any failure gives neither, with the
    // failure's text.
    static RideStorage live(const std::optional<std::filesystem::path>& folder);
};

} // namespace tarvik
