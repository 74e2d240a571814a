#pragma once

#include "foundation/Error.h"
#include "ride/recording/outbox/AppleHealthWriter.h"
#include "ride/recording/outbox/RideAccountSync.h"
#include "ride/recording/RideHistoryRepository.h"
#include "ride/recording/outbox/RideUploadCoordinating.h"

#include <qcoro/qcorotask.h>

#include <exception>
#include <memory>
#include <string>

namespace tarvik {

// Hands a kept ride to every delivery target: the Intervals and account upload queues and the
// health-store queue, and clears its pending-review mark. It keeps no queue of its own; each
// target owns its queue and retry rules. A missing target is skipped. A value: copies share the
// targets. Main thread only.
class RideOutbox {
public:
    // A queue refused the ride; `underlying` is its error. Worded by the caller.
    class NotQueued : public Error {
    public:
        explicit NotQueued(std::exception_ptr underlying) : underlying(std::move(underlying)) {}
        std::string description() const override;
        std::exception_ptr underlying;
    };

    std::shared_ptr<RideHistoryRepository> history;
    std::shared_ptr<RideAccountSync> velmora;
    std::shared_ptr<RideUploadCoordinating> intervals;
    std::shared_ptr<AppleHealthWriter> health;

    // A ride the rider kept: its review mark is cleared first, then the queues take it. Throws
    // RidePersistenceError::database without a history, the history's errors, and NotQueued when
    // a queue refuses (the review mark is then put back). A simulated ride stays in the history
    // and goes nowhere.
    void commit(const std::string& rideID) const;
    // An already stored ride that became eligible (a simulated ride made real); the review mark
    // is not touched. Without a history the simulation check is skipped.
    void send(const std::string& rideID) const;
    // One sending pass over every target: the health writer beside the account queue followed by
    // the Intervals queue. Never throws.
    QCoro::Task<> retry() const;

private:
    void enqueue(const std::string& rideID) const;
    // Starts a pass without waiting for it.
    void sendSoon() const;
};

} // namespace tarvik
