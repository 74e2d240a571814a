/*
 * Holds rides in two maps by id, one for those being recorded and one for finished ones, with the
 * review flags in a separate set. Starting adds a row and flags it for review; finishing reads the
 * ride file, joins it with the summary and the row, and moves the ride across with its flag
 * intact. Interrupting or deleting drops the row and the flag.
 */
#include "ride/recording/InMemoryRideHistory.h"

#include "ride/recording/RidePersistenceError.h"
#include "ride/recording/RideRecorder.h"

#include <algorithm>

namespace tarvik {

void InMemoryRideHistory::startRecording(const RecordingRide& ride)
{
    // A row already there under this id is replaced.
    recording[ride.id] = ride;
    pending.insert(ride.id);
}

void InMemoryRideHistory::finalizeRecording(const std::string& id, const RideSummary& summary)
{
    auto it = recording.find(id);
    if (it == recording.end())
        throw RidePersistenceError::database("Recording was not found");
    const RecordingRide& row = it->second;
    // The file is read before either map changes, so if reading throws, the recording stays and
    // can be finished later.
    auto records = RideRecorder::read(row.dataPath).records;
    CompletedRide ride {summary, std::move(records)};
    // The row wins over the summary for these six fields. The summary's own id is left as the
    // caller gave it.
    ride.summary.routeID = row.routeID;
    ride.summary.workoutID = row.workoutID;
    ride.summary.isSimulation = row.isSimulation;
    ride.summary.devices = row.devices;
    ride.summary.render = row.render;
    ride.summary.banded = row.banded;
    completed[id] = std::move(ride);
    // Erased last, because row refers into this entry.
    recording.erase(it);
}

void InMemoryRideHistory::markInterrupted(const std::string& id)
{
    recording.erase(id);
    interrupted.insert(id);
    pending.erase(id);
}

std::vector<RecordingRide> InMemoryRideHistory::recordingRides()
{
    std::vector<RecordingRide> rides;
    for (const auto& [id, ride] : recording) rides.push_back(ride);
    return rides;
}

std::vector<RideSummary> InMemoryRideHistory::listSummaries()
{
    std::vector<RideSummary> summaries;
    for (const auto& [id, ride] : completed) summaries.push_back(ride.summary);
    // Newest first; rides with equal start times keep the map's id order.
    std::stable_sort(summaries.begin(), summaries.end(),
                     [](const RideSummary& a, const RideSummary& b) { return a.startTime > b.startTime; });
    return summaries;
}

std::optional<CompletedRide> InMemoryRideHistory::ride(const std::string& id)
{
    auto it = completed.find(id);
    if (it == completed.end())
        return std::nullopt;
    return it->second;
}

std::optional<std::filesystem::path> InMemoryRideHistory::dataURL(const std::string&)
{
    return std::nullopt;
}

// Unknown ids are ignored, and the ride file on disk is not touched.
void InMemoryRideHistory::deleteRide(const std::string& id)
{
    completed.erase(id);
    recording.erase(id);
    interrupted.erase(id);
    pending.erase(id);
}

std::set<std::string> InMemoryRideHistory::pendingReviewIDs()
{
    return pending;
}

void InMemoryRideHistory::setPendingReview(const std::string& id, bool isPending)
{
    // Without this check a deleted or interrupted ride could come back into the pending set.
    if (!completed.contains(id) && !recording.contains(id))
        return;
    if (isPending)
        pending.insert(id);
    else
        pending.erase(id);
}

std::set<std::string> InMemoryRideHistory::simulationIDs()
{
    std::set<std::string> ids;
    for (const auto& [id, ride] : completed)
        if (ride.summary.isSimulation)
            ids.insert(id);
    for (const auto& [id, ride] : recording)
        if (ride.isSimulation)
            ids.insert(id);
    return ids;
}

void InMemoryRideHistory::markReal(const std::string& id)
{
    // Looks at finished rides only, so a ride still being recorded throws too.
    auto it = completed.find(id);
    if (it == completed.end())
        throw RidePersistenceError::database("Ride was not found");
    it->second.summary.isSimulation = false;
}

// Has an effect only until the ride is finished, since finalizeRecording copies the devices into
// the summary; later calls do nothing.
void InMemoryRideHistory::updateDevices(const std::string& id, const std::vector<RideDevice>& devices)
{
    if (auto it = recording.find(id); it != recording.end())
        it->second.devices = devices;
}

void InMemoryRideHistory::updateRender(const std::string& id, const RideRender& render)
{
    if (auto it = recording.find(id); it != recording.end())
        it->second.render = render;
}

void InMemoryRideHistory::markBanded(const std::string& id)
{
    if (auto it = recording.find(id); it != recording.end())
        it->second.banded = true;
}

} // namespace tarvik
