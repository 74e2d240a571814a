#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

namespace tarvik {

// What the ride outbox and the ride controller use of the rider's account sync: its upload
// queue and what it knows of the account. Main thread only.
class RideAccountSync {
public:
    virtual ~RideAccountSync() = default;

    // An account session is signed in.
    virtual bool isSignedIn() const = 0;
    // Whether Strava is connected per the last integrations snapshot; none when unknown.
    virtual std::optional<bool> stravaConnected() const = 0;
    // Puts a ride into the upload queue (nothing when signed out or the ride is simulated);
    // without a course name the ride's stored course names it. Throws when the queue holds a
    // storage failure or cannot be written.
    virtual void enqueue(const std::string& rideID, const std::optional<std::string>& course) = 0;
    // Retries every pending upload that is not parked; never throws.
    virtual QCoro::Task<> retryPending() = 0;
};

} // namespace tarvik
