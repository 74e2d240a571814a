#pragma once

#include "ride/recording/RideSendRun.h"

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

namespace tarvik {

// The ride uploader of a connected service (Intervals.icu): its own persistent queue and retry
// rules. Main thread only.
class RideUploadCoordinating {
public:
    virtual ~RideUploadCoordinating() = default;

    virtual bool isConnected() const = 0;
    // Queues a ride unless the uploader skips it (simulated, automatic upload off, already sent
    // or queued); throws when the queue cannot be read or written.
    virtual void enqueue(const std::string& rideID) = 0;
    // Sends the queued rides; failures stay queued with the uploader.
    virtual QCoro::Task<> retryPending(RideSendRun run) = 0;

    // Where one ride stands at the service, for the ride page and the history rows. Until the
    // service's uploader exists nothing is known: idle, no address, "Uploaded".
    struct RideState {
        enum class Kind { idle, uploading, uploaded, failed };
        Kind kind = Kind::idle;
        std::string message; // with failed
        bool operator==(const RideState&) const = default;
    };
    virtual RideState state(const std::string& rideID) const
    {
        (void)rideID;
        return {};
    }
    virtual std::optional<std::string> activityURL(const std::string& rideID) const
    {
        (void)rideID;
        return std::nullopt;
    }
    // "Uploaded via Strava" when the service found the ride through Strava, else "Uploaded".
    virtual std::string uploadedText(const std::string& rideID) const
    {
        (void)rideID;
        return "Uploaded";
    }
};

} // namespace tarvik
