#pragma once

#include <qcoro/qcorotask.h>

#include <string>

namespace tarvik {

// The health-store writer of finished rides. Linux has no health store, so nothing implements
// it in the app; the outbox skips a missing writer. Main thread only.
class AppleHealthWriter {
public:
    virtual ~AppleHealthWriter() = default;

    // Queues a ride when writing is enabled; never throws (failures become the writer's own).
    virtual void enqueue(const std::string& rideID) = 0;
    // Writes the queued rides one by one; failures stay queued.
    virtual QCoro::Task<> retryPending() = 0;
};

} // namespace tarvik
