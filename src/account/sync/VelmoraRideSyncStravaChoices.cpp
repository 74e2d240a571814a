/*
 * Loads the earlier rides that can be offered for Strava, records the rider's answer, and saves
 * the Strava description setting. The offer lives in earlierRides: its methods change a copy and
 * hand it to setStravaEarlierRides. In it, checkedAccount keeps the automatic check from repeating
 * after a success, answered records that the rider replied, and sending blocks a second answer
 * while the first is in flight.
 */
#include "account/sync/VelmoraRideSync.h"

#include "account/VelmoraSyncError.h"
#include "foundation/CancellationError.h"
#include "foundation/FailureNote.h"

#include <QLoggingCategory>
#include <QPointer>

namespace tarvik {

namespace {

Q_LOGGING_CATEGORY(stravaLog, "tarvik.strava")

} // namespace

// Does nothing once the current account was checked with success, or while an invite is set. An
// empty reply counts as success too, since refreshStravaEarlierRides stores the account whatever
// the reply holds.
QCoro::Task<> VelmoraRideSync::checkStravaEarlierRides(std::shared_ptr<VelmoraClient> client)
{
    if (!current || invite || !client)
        co_return;
    if (earlierRides.checkedAccount == current->userID)
        co_return;
    try {
        auto refreshing = refreshStravaEarlierRides(std::move(client));
        co_await refreshing;
    } catch (const std::exception&) {
        FailureNote::caught("refresh Strava's earlier rides");
        // Tried again on the next check: the checked account stays as it was.
    }
}

QCoro::Task<std::optional<StravaEarlierRides>> VelmoraRideSync::refreshStravaEarlierRides(std::shared_ptr<VelmoraClient> client)
{
    if (!current || !client)
        co_return std::nullopt;
    const QPointer<VelmoraRideSync> self(this);
    const VelmoraSession account = *current;
    auto fetching = client->stravaEarlierRides(account);
    const std::optional<StravaEarlierRides> reply = co_await fetching;
    if (!self)
        throw CancellationError();
    self->check(account);
    auto offer = self->earlierRides;
    // The rides and checkedAccount are stored together after the session check; a reply that
    // arrives after an account switch therefore marks neither account as checked.
    offer.rides = reply;
    offer.checkedAccount = account.userID;
    self->setStravaEarlierRides(std::move(offer));
    co_return reply;
}

void VelmoraRideSync::clearStravaEarlierRides()
{
    auto offer = earlierRides;
    offer.rides.reset();
    offer.answered = false;
    setStravaEarlierRides(std::move(offer));
}

void VelmoraRideSync::markStravaEarlierRidesAnswered()
{
    auto offer = earlierRides;
    offer.answered = true;
    setStravaEarlierRides(std::move(offer));
}

QCoro::Task<> VelmoraRideSync::answerStravaEarlierRides(bool upload, std::optional<std::vector<std::string>> activityIds,
                                                        std::shared_ptr<VelmoraClient> client)
{
    if (!current || !client || earlierRides.sending)
        co_return;
    const QPointer<VelmoraRideSync> self(this);
    const VelmoraSession account = *current;
    auto offer = earlierRides;
    offer.answered = true;
    // The answer is published before the request starts and is not taken back if that fails.
    setStravaEarlierRides(offer);
    offer.sending = true;
    setStravaEarlierRides(offer);
    std::exception_ptr failed;
    std::optional<StravaEarlierRides> reply;
    try {
        if (upload) {
            auto sendingRides = client->sendStravaEarlierRides(account, std::move(activityIds));
            reply = co_await sendingRides;
        } else {
            auto declining = client->declineStravaEarlierRides(account);
            reply = co_await declining;
        }
    } catch (...) {
        failed = std::current_exception();
    }
    if (!self)
        co_return;
    // Taken from the object again rather than from offer, because clearStravaEarlierRides may have
    // changed the state during the wait. The sending flag is reset even after an account change,
    // or later answers would be turned away.
    auto after = self->earlierRides;
    const bool same = self->sameSession(account);
    if (!failed && same)
        after.rides = reply;
    after.sending = false;
    self->setStravaEarlierRides(std::move(after));
    // A failed decline ends silently here; a failed upload in the same session goes on to be
    // rethrown, unless it was cancelled.
    if (!failed || !upload || !same)
        co_return;
    try {
        std::rethrow_exception(failed);
    } catch (const CancellationError&) {
        // cancelled: on purpose, nothing failed.
        co_return;
    }
}

TaskHandle<> VelmoraRideSync::commitStravaDescription(bool enabled, std::string rideID, std::shared_ptr<VelmoraClient> client)
{
    return TaskHandle<>::start([self = QPointer<VelmoraRideSync>(this), enabled, rideID = std::move(rideID),
                                client = std::move(client)]() -> QCoro::Task<> {
        if (!self || !self->current || !client)
            co_return;
        const VelmoraSession account = *self->current;
        // Two independent steps: the account's setting, then this ride's description. A failure in
        // the first is logged and the second still runs.
        try {
            auto saving = client->updateStravaSettings(std::nullopt, enabled, account);
            co_await saving;
        } catch (const std::exception&) {
            FailureNote::caught("save Strava description setting");
            qCCritical(stravaLog, "Could not save the Strava description setting");
        }
        if (!self || !self->sameSession(account))
            co_return;
        // Looked up after the first wait, as a sync may have supplied the activity id meanwhile.
        const auto entries = self->accountEntries();
        const auto found = entries.find(rideID);
        if (found == entries.end() || !found->second.activityID)
            co_return;
        std::optional<VelmoraStravaExport> state;
        try {
            auto switching = client->setStravaRideDescription(enabled, *found->second.activityID, account);
            state = co_await switching;
        } catch (const std::exception&) {
            FailureNote::caught("update ride's Strava description");
            qCCritical(stravaLog, "Could not update the ride's Strava description");
            co_return;
        }
        if (self && self->sameSession(account))
            self->recordStravaExport(*state, rideID);
    });
}

} // namespace tarvik
