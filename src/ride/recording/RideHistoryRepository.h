#pragma once

#include "ride/recording/RecordingRide.h"
#include "ride/recording/RideSummary.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarvik {

// The rider's local ride history. Every operation can throw (RidePersistenceError, or a
// file-system error where a ride file is removed).
class RideHistoryRepository {
public:
    virtual ~RideHistoryRepository() = default;

    virtual void startRecording(const RecordingRide& ride) = 0;
    virtual void finalizeRecording(const std::string& id, const RideSummary& summary) = 0;
    virtual void markInterrupted(const std::string& id) = 0;
    virtual std::vector<RecordingRide> recordingRides() = 0;
    virtual std::vector<RideSummary> listSummaries() = 0;
    virtual std::optional<CompletedRide> ride(const std::string& id) = 0;
    // The summary of `ride(id)` unless a store has a cheaper way.
    virtual std::optional<RideSummary> summary(const std::string& id)
    {
        auto found = ride(id);
        if (!found)
            return std::nullopt;
        return found->summary;
    }
    virtual std::optional<std::filesystem::path> dataURL(const std::string& id) = 0;
    virtual void deleteRide(const std::string& id) = 0;
    virtual std::set<std::string> pendingReviewIDs() = 0;
    virtual void setPendingReview(const std::string& id, bool pending) = 0;
    virtual std::set<std::string> simulationIDs() = 0;
    virtual void markReal(const std::string& id) = 0;
    virtual void updateDevices(const std::string& id, const std::vector<RideDevice>& devices) = 0;
    virtual void updateRender(const std::string& id, const RideRender& render) = 0;
    virtual void markBanded(const std::string& id) = 0;
};

} // namespace tarvik
