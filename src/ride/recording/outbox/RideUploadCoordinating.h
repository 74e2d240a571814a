#pragma once

#include "ride/recording/RideSendRun.h"
#include "ride/recording/RideUploadStatus.h"

#include <qcoro/qcorotask.h>

#include <string>

namespace tarvik {

// The ride uploader of a connected service (Intervals.icu): its own persistent queue and retry
// rules, beside what it knows of each ride. Main thread only.
class RideUploadCoordinating : public RideUploadStatus {
public:
    // Queues a ride unless the uploader skips it (simulated, automatic upload off, already sent
    // or queued); throws when the queue cannot be read or written.
    virtual void enqueue(const std::string& rideID) = 0;
    // Sends the queued rides; failures stay queued with the uploader.
    virtual QCoro::Task<> retryPending(RideSendRun run) = 0;
    // Sends one ride now, queued or not and whatever the automatic upload says, as the rider
    // asked; its failure reaches the caller.
    virtual QCoro::Task<> upload(std::string rideID) = 0;
    // Brings what the uploader knows of a ride up to date with the service; never fails. An
    // uploader that keeps nothing of the service's has nothing to bring.
    virtual QCoro::Task<> reconcile(std::string rideID)
    {
        static_cast<void>(rideID);
        co_return;
    }
};

} // namespace tarvik
