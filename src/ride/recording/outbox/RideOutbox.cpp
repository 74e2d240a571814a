#include "ride/recording/outbox/RideOutbox.h"

#include "foundation/FailureNote.h"
#include "foundation/qt/TaskHandle.h"
#include "ride/recording/RidePersistenceError.h"

namespace tarvik {

std::string RideOutbox::NotQueued::description() const
{
    try {
        std::rethrow_exception(underlying);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        // reported: an exception of no known type carries no text: this is the failure text.
        return "Unknown error";
    }
}

void RideOutbox::commit(const std::string& rideID) const
{
    if (!history)
        throw RidePersistenceError::database("Ride storage is unavailable");
    const bool simulated = history->simulationIDs().contains(rideID);
    // The rider's keeping is written before any queue takes the ride: a kill between them leaves
    // a kept ride the queues' own passes find, never a queued one waiting for the review the rider
    // gave. A queue's refusal puts the mark back, so "Save" can be tried again.
    history->setPendingReview(rideID, false);
    if (simulated)
        return;
    try {
        enqueue(rideID);
    } catch (const NotQueued&) {
        try {
            history->setPendingReview(rideID, true);
        } catch (const std::exception&) {
            FailureNote::caught("put back the review mark of a ride no queue took");
        }
        throw;
    }
    sendSoon();
}

void RideOutbox::send(const std::string& rideID) const
{
    if (history && history->simulationIDs().contains(rideID))
        return;
    enqueue(rideID);
    sendSoon();
}

void RideOutbox::enqueue(const std::string& rideID) const
{
    try {
        if (intervals)
            intervals->enqueue(rideID);
        if (velmora)
            velmora->enqueue(rideID, std::nullopt);
    } catch (...) {
        throw NotQueued(std::current_exception());
    }
    if (health)
        health->enqueue(rideID);
}

QCoro::Task<> RideOutbox::retry() const
{
    // Copies, so the pass holds its targets whatever happens to this outbox meanwhile.
    auto healthWriter = health;
    auto account = velmora;
    auto uploader = intervals;
    std::optional<TaskHandle<>> healthPass;
    if (healthWriter)
        healthPass = TaskHandle<>::start([healthWriter]() -> QCoro::Task<> { co_await healthWriter->retryPending(); });
    if (account)
        co_await account->retryPending();
    if (uploader)
        co_await uploader->retryPending(RideSendRun::immediate);
    if (healthPass)
        co_await healthPass->finished();
}

void RideOutbox::sendSoon() const
{
    TaskHandle<>::start([outbox = *this]() -> QCoro::Task<> { co_await outbox.retry(); });
}

} // namespace tarvik
