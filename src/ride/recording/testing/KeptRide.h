#pragma once

// A finished ride for tests, recorded and kept as the app keeps one: a steady effort from a start,
// written by the recorder into a folder and kept in a history with its summary.

#include "foundation/Date.h"
#include "ride/engine/RideRecord.h"
#include "ride/recording/RecordingRide.h"
#include "ride/recording/RideHistoryRepository.h"
#include "ride/recording/RideRecorder.h"
#include "ride/recording/RideSummary.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace tarvik::testing {

// `row` names the ride (its id, name, FTP, whether it was simulated); its start and data path are
// the recording's. One record a second for `seconds`, each at `watts`; the summary takes `ftp`.
inline RideSummary keepSteadyRide(RideHistoryRepository& history, const std::filesystem::path& folder, RecordingRide row,
                                  const Date& start, int seconds, int ftp = 250, int watts = 200)
{
    RideRecorder recorder(folder);
    row.startMilliseconds = static_cast<std::int64_t>(start.unixSeconds() * 1000);
    row.dataPath = recorder.begin(row.id, row.startMilliseconds).string();
    std::vector<RideRecord> records;
    for (int i = 0; i < seconds; ++i) {
        RideRecord r;
        r.timestamp = start.addingSeconds(i + 1);
        r.elapsed = i + 1;
        r.sample.powerWatts = watts;
        recorder.append(r);
        records.push_back(r);
    }
    recorder.finalize();
    history.startRecording(row);
    RideSummary summary = RideSummary::fromRecords(row.id, row.name, records, ftp, start);
    summary.isSimulation = row.isSimulation;
    history.finalizeRecording(row.id, summary);
    return summary;
}

} // namespace tarvik::testing
