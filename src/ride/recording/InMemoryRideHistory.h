/*
 * Declares a history whose whole state is four containers keyed by ride id. An id is put into
 * recording first and moves to completed when the ride is finished, while pending is kept apart
 * from both, so a ride can wait for review in either state. Queries return copies, so callers
 * can't change the stored rides through them.
 */
#pragma once

#include "ride/recording/RideHistoryRepository.h"

#include <map>
#include <set>

namespace tarvik {

// The ride history in memory: no database and no legacy samples; ride files are still read when
// a recording is finished. For tests and previews.
class InMemoryRideHistory final : public RideHistoryRepository {
public:
    void startRecording(const RecordingRide& ride) override;
    void finalizeRecording(const std::string& id, const RideSummary& summary) override;
    void markInterrupted(const std::string& id) override;
    std::vector<RecordingRide> recordingRides() override;
    std::vector<RideSummary> listSummaries() override;
    std::optional<CompletedRide> ride(const std::string& id) override;
    std::optional<std::filesystem::path> dataURL(const std::string& id) override;
    void deleteRide(const std::string& id) override;
    std::set<std::string> pendingReviewIDs() override;
    void setPendingReview(const std::string& id, bool pending) override;
    std::set<std::string> simulationIDs() override;
    void markReal(const std::string& id) override;
    void updateDevices(const std::string& id, const std::vector<RideDevice>& devices) override;
    void updateRender(const std::string& id, const RideRender& render) override;
    void markBanded(const std::string& id) override;

private:
    // Ordered by id; listSummaries sorts by start time itself.
    std::map<std::string, CompletedRide> completed;
    std::map<std::string, RecordingRide> recording;
    std::set<std::string> interrupted;
    // Filled when recording starts; finishing a ride doesn't clear it.
    std::set<std::string> pending;
};

} // namespace tarvik
