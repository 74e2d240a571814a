#pragma once

#include "ride/recording/outbox/RideUploadCoordinating.h"

#include <string>
#include <vector>

namespace tarvik {

// The Intervals.icu upload queue of one rider. Until the integration exists it is never connected,
// queues nothing and keeps the runs it was asked for.
class IntervalsUploader final : public RideUploadCoordinating {
public:
    bool isConnected() const override { return false; }
    void enqueue(const std::string&) override {}
    QCoro::Task<> retryPending(RideSendRun run) override
    {
        runs.push_back(run);
        co_return;
    }

    std::vector<RideSendRun> runs;
};

} // namespace tarvik
