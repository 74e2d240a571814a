#pragma once

#include "stubs/RideUploadCoordinating.h"

#include <vector>

namespace tarvik {

// The Intervals.icu upload queue of one rider. Until the integration exists it keeps the runs it
// was asked for.
class IntervalsUploader final : public RideUploadCoordinating {
public:
    QCoro::Task<> retryPending(RideSendRun run) override
    {
        runs.push_back(run);
        co_return;
    }

    std::vector<RideSendRun> runs;
};

} // namespace tarvik
