#include "ride/recording/RideRecovery.h"

#include "ride/recording/RidePersistenceError.h"
#include "ride/recording/RideFileSystemError.h"
#include "ride/recording/RideRecorder.h"

#include <filesystem>
#include <optional>

namespace tarvik {

std::vector<std::string> recoverInterruptedRides(RideHistoryRepository& history, const std::set<std::string>& excluding,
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
            // Data that cannot be used as it is (damaged, or another ride's start) is kept.
            try {
                if (readFailure)
                    std::rethrow_exception(readFailure);
                throw RidePersistenceError::invalidRecording();
            } catch (const std::exception& failure) {
                onError(failure);
            }
            continue;
        }
        try {
            history.markInterrupted(row.id);
        } catch (const std::exception& failure) {
            onError(failure);
            continue;
        }
        std::error_code error;
        if (path.extension() == ".dat" && std::filesystem::exists(path, error)) {
            if (!std::filesystem::remove(path, error) && error) {
                onError(RideFileSystemError(error));
                continue;
            }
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
