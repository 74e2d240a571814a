/*
 * Moves saved rides to the signed-in account through a stored outbox that holds an entry per ride.
 * Transfers go through upload, which shares one running task per ride and hands failures to
 * recordFailure, where the phase, attention flag and retry time are set. retryPending drains the
 * outbox by those fields, while syncNow and followProcessing poll a single ride through the same
 * upload. Outbox edits are made on a copy of box that is then passed to save. The coroutines hold
 * a QPointer because the object can go away while they are suspended.
 */
#include "account/sync/VelmoraRideSync.h"

#include "account/VelmoraSyncError.h"
#include "account/client/VelmoraTransportError.h"
#include "foundation/CancellationError.h"
#include "foundation/Sleep.h"
#include "foundation/FailureNote.h"
#include "ride/courses/RouteCatalog.h"

#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tarvik {

Q_DECLARE_LOGGING_CATEGORY(velmoraStats)

namespace {

// The Error handler has to stand before the std::exception one: handlers are tried in order, and
// an object that is both would otherwise yield what() instead of its description. The pointer must
// not be null, as std::rethrow_exception requires.
std::string describe(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Error& described) {
        return described.description();
    } catch (const std::exception& other) {
        return other.what();
    } catch (...) {
        // reported: an exception of no known type carries no text: this is the failure text.
        return "Unknown error.";
    }
}

bool isCancellation(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const CancellationError&) {
        // fallback: the one answer this classifier looks for.
        return true;
    } catch (...) {
        // fallback: anything else is a real failure, not a cancellation.
        return false;
    }
}

const char* recordFailed = "Your ride is saved, but its sync record could not be saved. Check device storage in Settings.";

} // namespace

// The wait doubles and stops at 300 seconds. recordFailure raises the count before calling, so a
// first failure passes 1 and waits 10 seconds, a fifth waits 160, and a sixth computes 320 and is
// cut to 300.
double VelmoraRideSync::retryDelay(std::int64_t attempts)
{
    return std::min(5.0 * std::pow(2.0, static_cast<double>(attempts)), 300.0);
}

void VelmoraRideSync::enqueue(const std::string& rideID, const std::optional<std::string>& course)
{
    if (!current)
        return;
    if (history && history->simulationIDs().contains(rideID))
        return;
    const Entry queued = prepare(rideID, *current);
    std::optional<std::string> name = course;
    if (!name && history) {
        try {
            if (const auto summary = history->summary(rideID); summary && summary->routeID)
                name = RouteCatalog::load(*summary->routeID).name;
        } catch (const std::exception&) {
            FailureNote::caught("read course name for outbox");
            name.reset();
        }
    }
    // A course name already on the entry wins over one passed in or looked up. A failed lookup
    // only costs the ride its name.
    if (!name || queued.course)
        return;
    if (storageFailure)
        throw VelmoraSyncError::message(*storageFailure);
    Outbox copy = box;
    if (const auto it = copy.pending.find(rideID); it != copy.pending.end())
        it->second.course = name;
    save(std::move(copy));
}

// Does nothing for a ride under review or already synced, and throws without a session or for a
// simulated ride. A normal return does not prove the ride is synced: it may still be in
// Phase::processing, so the polling methods read the entry again.
QCoro::Task<> VelmoraRideSync::upload(std::string rideID)
{
    if (history && history->pendingReviewIDs().contains(rideID))
        co_return;
    if (!current)
        throw VelmoraSyncError::disconnected();
    const VelmoraSession account = *current;
    if (history && history->simulationIDs().contains(rideID))
        throw VelmoraSyncError::message("Simulated rides cannot sync to tarvik.");
    const Entry prepared = prepare(rideID, account);
    if (prepared.phase == Phase::synced)
        co_return;
    // A second caller waits on the running task and receives its failure too, but leaves the
    // bookkeeping to the first, so one failure counts as one attempt. The handle is copied because
    // the first caller erases the map entry.
    if (const auto running = requests.find(rideID); running != requests.end()) {
        const TaskHandle<> joined = running->second;
        co_await joined.result();
        co_return;
    }
    const QPointer<VelmoraRideSync> self(this);
    const TaskHandle<> task = TaskHandle<>::start([self, rideID, account](CancelToken token) -> QCoro::Task<> {
        if (!self)
            throw CancellationError();
        auto work = self->performUpload(rideID, account, token);
        co_await work;
    });
    requests.insert_or_assign(rideID, task);
    auto rides = uploadingRides;
    rides.insert(rideID);
    setUploading(std::move(rides));
    // The exception is held and rethrown last, so that the request and the uploading mark are
    // cleared after a failure as well.
    std::exception_ptr failed;
    try {
        co_await task.result();
    } catch (...) {
        failed = std::current_exception();
    }
    // With the object gone the failure is dropped, so callers have to test their own QPointer
    // after awaiting upload.
    if (!self)
        co_return;
    if (failed)
        self->recordFailure(rideID, account, failed);
    else if (self->analytics)
        self->analytics->uploadResult("velmora", nullptr);
    self->requests.erase(rideID);
    auto remaining = self->uploadingRides;
    remaining.erase(rideID);
    self->setUploading(std::move(remaining));
    if (failed)
        std::rethrow_exception(failed);
}

// A cancellation leaves the entry as it was, with no attempt counted. Other failures reach
// analytics even if the account has changed meanwhile, but they alter errors and entries only
// while the session that started the upload is still current.
void VelmoraRideSync::recordFailure(const std::string& rideID, const VelmoraSession& account, std::exception_ptr error)
{
    if (isCancellation(error))
        return;
    if (analytics) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& failure) {
            analytics->uploadResult("velmora", &failure);
        } catch (...) {
            const std::runtime_error unknown("unknown failure");
            analytics->uploadResult("velmora", &unknown);
        }
    }
    if (!sameSession(account))
        return;
    std::optional<VelmoraSyncError> sync;
    bool transport = false;
    try {
        std::rethrow_exception(error);
    } catch (const VelmoraSyncError& e) {
        sync = e;
    } catch (const VelmoraTransportError&) {
        // reported: a lost connection is its own outcome, handled below.
        transport = true;
    } catch (...) {
        // reported: neither a refusal nor a lost connection: the kinds below cover the rest.
    }
    using Kind = VelmoraSyncError::Kind;
    // False for a lost connection, a temporary outage and a missing invite, which blocks syncing
    // through invite instead. Any other failure, unknown exceptions included, sets
    // requiresAttention, and retryPending then skips the ride even once retryAfter has passed.
    const bool intervention = !(transport || (sync && (sync->is(Kind::inviteRequired) || sync->is(Kind::temporarilyUnavailable))));
    if (sync && sync->is(Kind::unauthorized))
        setAuthenticationRequired(true);
    if (sync && sync->is(Kind::inviteRequired))
        setInvite(InviteState {sync->text().empty() ? account.email : sync->text(), sync->waitlisted()});
    const std::string text = describe(error);
    if (intervention)
        setLastError(text);
    qCCritical(velmoraStats, "Activity transfer deferred; intervention required: %d", intervention ? 1 : 0);
    if (storageFailure) {
        setLastError(std::string(recordFailed));
        qCCritical(velmoraStats, "Could not persist activity transfer failure");
        return;
    }
    Outbox copy = box;
    if (const auto it = copy.pending.find(rideID); it != copy.pending.end()) {
        Entry& e = it->second;
        // A ride in processing keeps that phase when a status poll fails, because the polling
        // methods ask again only in that phase.
        if (e.phase != Phase::processing)
            e.phase = Phase::failed;
        e.needsAuthentication = sync && sync->is(Kind::unauthorized);
        e.requiresAttention = intervention;
        e.error = intervention ? std::optional(text) : std::nullopt;
        // The delay already reaches its ceiling at 6, so stopping the count at 8 shortens no wait.
        e.attempts = std::min<std::int64_t>(e.attempts.value_or(0) + 1, 8);
        e.retryAfter = now().addingSeconds(retryDelay(*e.attempts));
    }
    try {
        save(std::move(copy));
    } catch (const std::exception&) {
        FailureNote::caught("save upload failure");
        setLastError(std::string(recordFailed));
        qCCritical(velmoraStats, "Could not persist activity transfer failure");
    }
}

// An expired sign-in or an open invite parks all rides, even one without an entry. A retryAfter
// equal to now no longer parks a ride, which agrees with the due test in retryPending.
bool VelmoraRideSync::isParked(const std::string& rideID) const
{
    if (authRequired || invite)
        return true;
    const auto it = box.pending.find(rideID);
    if (it == box.pending.end())
        return false;
    return it->second.requiresAttention.value_or(false) || (it->second.retryAfter && *it->second.retryAfter > now());
}

// An empty result can mean no entry, another phase, or a synced entry that has no activityID.
std::optional<std::string> VelmoraRideSync::syncedActivityID(const std::string& rideID) const
{
    const auto e = entry(rideID);
    if (e && e->phase == Phase::synced)
        return e->activityID;
    return std::nullopt;
}

// Uploads first, then repeats while the ride is processing: with polls at 3, at most three uploads
// and two sleeps. Upload failures reach the caller. With polls at zero or below it only reports
// what the entry holds.
QCoro::Task<std::optional<std::string>> VelmoraRideSync::syncNow(std::string rideID, int polls, VelmoraSession account)
{
    if (polls <= 0)
        co_return syncedActivityID(rideID);
    if (const auto e = entry(rideID); e && e->phase == Phase::synced && e->activityID)
        co_return e->activityID;
    const QPointer<VelmoraRideSync> self(this);
    auto scheduler = clockAndTimers;
    for (int attempt = 0;; ++attempt) {
        auto uploading = self->upload(rideID);
        co_await uploading;
        if (!self)
            throw CancellationError();
        self->check(account);
        if (attempt + 1 >= polls)
            co_return self->syncedActivityID(rideID);
        const auto e = self->entry(rideID);
        if (e && e->phase == Phase::synced && e->activityID)
            co_return e->activityID;
        if (!e || e->phase != Phase::processing)
            co_return self->syncedActivityID(rideID);
        const bool slept = co_await sleepFor(*scheduler, 3.0, self->lifetime.token());
        if (!slept || !self)
            throw CancellationError();
    }
}

// Unlike syncNow, this starts no first transfer: a ride outside processing is only watched until
// another caller, such as retryPending, moves it on. The first round does not sleep.
QCoro::Task<std::optional<std::string>> VelmoraRideSync::followProcessing(std::string rideID, int polls,
                                                                          VelmoraSession account)
{
    if (polls <= 0)
        co_return syncedActivityID(rideID);
    const QPointer<VelmoraRideSync> self(this);
    auto scheduler = clockAndTimers;
    for (int i = 0; i < polls; ++i) {
        const auto e = self->entry(rideID);
        if (e && e->phase == Phase::synced && e->activityID)
            co_return e->activityID;
        // A failed poll sets retryAfter ahead through recordFailure, so the next round finds the
        // ride parked and ends without an ID instead of asking again.
        if (!e || self->isParked(rideID))
            co_return std::nullopt;
        if (i > 0) {
            const bool slept = co_await sleepFor(*scheduler, 3.0, self->lifetime.token());
            if (!slept || !self)
                throw CancellationError();
        }
        if (e->phase == Phase::processing) {
            try {
                auto uploading = self->upload(rideID);
                co_await uploading;
            } catch (const std::exception& error) {
                const auto* described = dynamic_cast<const Error*>(&error);
                qCCritical(velmoraStats, "status poll failed: %s", described ? described->description().c_str() : error.what());
            }
            if (!self)
                throw CancellationError();
        }
        self->check(account);
    }
    co_return self->syncedActivityID(rideID);
}

// Runs one pass at a time, for an outbox that has no account or belongs to the current one. A ride
// is tried once per pass, so one that keeps failing cannot hold the loop.
QCoro::Task<> VelmoraRideSync::retryPending()
{
    if (retrying || !current || authRequired || invite || (box.account && *box.account != current->userID))
        co_return;
    const QPointer<VelmoraRideSync> self(this);
    const VelmoraSession account = *current;
    const CancelToken token = lifetime.token();
    setRetrying(true);
    std::set<std::string> tried;
    while (true) {
        // Tested before each ride because the previous upload may have found the sign-in expired
        // or an invite missing, which would stop the remaining rides too.
        if (!self || !self->sameSession(account) || self->authRequired || self->invite || token.isCancelled())
            break;
        std::set<std::string> reviewing;
        std::vector<RideSummary> saved;
        bool reconciled = true;
        // History is read again in each round, so a ride saved during the previous upload can join
        // this pass. With a, b and c saved, a already pending and b simulated, only c gets a new
        // entry.
        try {
            if (self->history) {
                reviewing = self->history->pendingReviewIDs();
                saved = self->history->listSummaries();
            }
            std::vector<std::string> missing;
            for (const auto& summary : saved) {
                if (!reviewing.contains(summary.id) && !summary.isSimulation && !self->entry(summary.id) &&
                    !self->box.foreign.contains(summary.id) && !self->box.held.contains(summary.id))
                    missing.push_back(summary.id);
            }
            if (!missing.empty()) {
                if (self->storageFailure)
                    throw VelmoraSyncError::message(*self->storageFailure);
                Outbox copy = self->box;
                copy.account = account.userID;
                for (const auto& id : missing)
                    copy.pending[id] = Entry {};
                self->save(std::move(copy));
            }
        } catch (const std::exception&) {
            FailureNote::caught("reconcile outbox");
            reconciled = false;
        }
        if (!reconciled) {
            qCCritical(velmoraStats, "Could not reconcile saved rides with upload receipts");
            self->setLastError(self->storageFailure.value_or(
                "Your rides are saved. Check device storage; sync records could not be read or saved."));
            break;
        }
        std::optional<std::string> next;
        for (const auto& [ride, e] : self->box.pending) {
            const bool due = !e.retryAfter || *e.retryAfter <= self->now();
            if (!e.requiresAttention.value_or(false) && !reviewing.contains(ride) && !tried.contains(ride) && due) {
                // The ID is copied because the outbox can be replaced while the upload is
                // suspended.
                next = ride;
                break;
            }
        }
        if (!next)
            break;
        tried.insert(*next);
        bool cancelled = false;
        try {
            auto uploading = self->upload(*next);
            co_await uploading;
        } catch (const CancellationError&) {
            // cancelled: on purpose, nothing failed.
            cancelled = true;
        } catch (...) {
            // Only cancellation ends the pass from here; after another failure the loop goes on to
            // the next ride if its opening checks still hold.
            FailureNote::caught("upload ride from outbox");
        }
        if (cancelled)
            break;
    }
    if (self)
        self->setRetrying(false);
}

// Lifts the attention flag and the wait from all pending entries, but keeps attempts: an entry at
// 3 that fails again goes to 4 and waits 80 seconds. authRequired and invite are not lifted, and
// retryPending returns at once if either is set.
QCoro::Task<> VelmoraRideSync::retryAfterIntervention()
{
    if (!current || (box.account && *box.account != current->userID))
        co_return;
    if (storageFailure) {
        qCCritical(velmoraStats, "Could not reset activity retry schedule");
        setLastError(storageFailure);
        co_return;
    }
    Outbox copy = box;
    for (auto& [ride, e] : copy.pending) {
        e.requiresAttention = false;
        e.retryAfter.reset();
    }
    try {
        save(std::move(copy));
    } catch (...) {
        qCCritical(velmoraStats, "Could not reset activity retry schedule");
        setLastError(describe(std::current_exception()));
        co_return;
    }
    // Cleared before the pass, so an error the pass sets stays visible.
    setLastError(std::nullopt);
    auto pass = retryPending();
    co_await pass;
}

} // namespace tarvik
