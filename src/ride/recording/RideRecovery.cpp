#include "ride/recording/RideRecovery.h"

#include "ride/recording/RidePersistenceError.h"
#include "ride/recording/RideFileSystemError.h"
#include "ride/recording/RideRecorder.h"

#include <filesystem>
#include <optional>

namespace tarvik {

namespace {

// The damaged file under a name no reader takes for a ride file, kept for support.
void setAside(const std::filesystem::path& folder, const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::exists(path, error) || !RideRecorder::isRideFileIn(folder, path))
        return; // nothing there, or not ours to touch: the row alone is given up
    auto aside = path;
    aside += ".damaged";
    std::filesystem::rename(path, aside, error);
    if (error)
        throw RideFileSystemError(error);
}

} // namespace

std::vector<std::string> recoverInterruptedRides(RideHistoryRepository& history, const RideRecorder& recorder,
                                                 const std::set<std::string>& excluding,
                                                 const std::function<void(const std::string&)>& beforeFinalize,
                                                 const std::function<void(const std::exception&)>& onError)
{
    std::vector<std::string> recovered;
    std::vector<RecordingRide> rows;
    try {
        rows = history.recordingRides();
    } catch (const std::exception& failure) {
        onError(failure);
        return recovered;
    }
    for (const auto& row : rows) {
        if (excluding.contains(row.id))
            continue;
        std::filesystem::path path(row.dataPath);
        std::optional<RideFileContents> contents;
        std::exception_ptr readFailure;
        try {
            contents = RideRecorder::read(path);
        } catch (...) {
            readFailure = std::current_exception();
        }
        if (contents && contents->startMilliseconds == row.startMilliseconds && !contents->records.empty()) {
            try {
                auto summary = RideSummary::fromRecords(row.id, row.name, contents->records, row.ftp);
                beforeFinalize(row.id);
                history.finalizeRecording(row.id, summary);
                recovered.push_back(row.id);
            } catch (const std::exception& failure) {
                onError(failure);
            }
            continue;
        }
        if (!RideRecorder::holdsNoSamples(path)) {
            // Data that cannot be used as it is (damaged, or another ride's start) is told once and
            // kept aside, so the rider is not told again at every launch.
            try {
                if (readFailure)
                    std::rethrow_exception(readFailure);
                throw RidePersistenceError::invalidRecording();
            } catch (const std::exception& failure) {
                onError(failure);
            }
            try {
                setAside(recorder.directory(), path);
                history.markInterrupted(row.id);
            } catch (const std::exception& failure) {
                onError(failure);
                continue;
            }
            recovered.push_back(row.id);
            continue;
        }
        try {
            history.markInterrupted(row.id);
        } catch (const std::exception& failure) {
            onError(failure);
            continue;
        }
        try {
            // A path outside the ride folder is only data from the history: it is left alone.
            if (RideRecorder::isRideFileIn(recorder.directory(), path))
                RideRecorder::removeRideFile(recorder.directory(), path);
        } catch (const std::exception& failure) {
            onError(failure);
            continue;
        }
        recovered.push_back(row.id);
    }
    return recovered;
}

void reclassifyAsRealRide(RideHistoryRepository& history, const std::string& id)
{
    auto ride = history.ride(id);
    if (!ride || ride->records.size() <= 1)
        throw RidePersistenceError::invalidRecording();
    if (ride->summary.isSimulation)
        history.markReal(id);
}

} // namespace tarvik
