/*
 * Sends rides to Intervals.icu by way of the account service: a ride needs a synced activity id,
 * which `body` then forwards. `enqueue` fills a stored queue, `drain` walks it one ride at a time,
 * and `send` handles a single ride for both `drain` and `upload`. The step sets how the id is got:
 * `push` syncs now, `follow` waits for processing under way, `ready` takes only an id already
 * known. `requests` holds sends in flight, `exports` the service's answers, `states` the local
 * progress laid over them and `failures` the pauses between retries.
 */
#include "integrations/intervals/IntervalsUploader.h"

#include "account/IntervalsIcuError.h"
#include "account/VelmoraSyncError.h"
#include "account/client/VelmoraClient.h"
#include "account/sync/VelmoraRideSync.h"
#include "foundation/CancellationError.h"
#include "foundation/Error.h"
#include "foundation/KeyValueStoreJson.h"
#include "foundation/RideIDList.h"
#include "foundation/StoredDataNotices.h"
#include "foundation/StringTable.h"
#include "foundation/TextFormat.h"
#include "foundation/FailureNote.h"
#include "integrations/ServiceDate.h"

#include <QLoggingCategory>

#include <qcoro/qcorosignal.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tarvik {

namespace {

Q_LOGGING_CATEGORY(uploadLog, "tarvik.intervals-upload")

const char* const notAccepted = "Intervals.icu did not accept this ride. Try again.";
const char* const stillProcessing = "tarvik is still processing this ride. It goes to Intervals.icu once it's ready.";

// The account backend is still processing the ride: not a failure.
struct StillOnVelmora : std::exception {
    const char* what() const noexcept override { return "still processing"; }
};

} // namespace

IntervalsUploader::IntervalsUploader(LocalIntervalsIcuRepository repository, std::shared_ptr<RideHistoryRepository> history,
                                     std::shared_ptr<KeyValueStore> store, std::shared_ptr<VelmoraRideSync> sync,
                                     std::shared_ptr<VelmoraClient> client, std::shared_ptr<const Clock> clock)
    : repository(std::move(repository)), history(std::move(history)), store(std::move(store)),
      sync(std::move(sync)), client(std::move(client)), clock(std::move(clock))
{
}

// Coroutines still waiting hold a copy of this flag's pointer; when they resume and find it false,
// they end without touching a member.
IntervalsUploader::~IntervalsUploader()
{
    *alive = false;
}

bool IntervalsUploader::isConnected() const
{
    try {
        return repository.isConnected();
    } catch (const std::exception&) {
        FailureNote::caughtOnce("read Intervals.icu connection");
        return false;
    }
}

// What happens locally wins over the service's last answer: a ride whose export says failed shows
// as uploading while it is sent again, and falls back to the export once its local state is
// erased.
RideUploadStatus::RideState IntervalsUploader::state(const std::string& rideID) const
{
    if (const auto local = states.find(rideID); local != states.end() && local->second.kind != RideState::Kind::idle)
        return local->second;
    const auto found = exports.find(rideID);
    if (found == exports.end())
        return {};
    using S = VelmoraIntegrationExport::Status;
    switch (found->second.status) {
    case S::uploaded: return {RideState::Kind::uploaded, {}};
    case S::uploading: return {RideState::Kind::uploading, {}};
    case S::failed: return {RideState::Kind::failed, found->second.error.value_or(localizedText(notAccepted))};
    case S::notUploaded: return {};
    }
    return {};
}

std::optional<std::string> IntervalsUploader::activityURL(const std::string& rideID) const
{
    const auto found = exports.find(rideID);
    return found == exports.end() ? std::nullopt : found->second.activityURL();
}

std::optional<std::string> IntervalsUploader::foundSource(const std::string& rideID) const
{
    const auto found = exports.find(rideID);
    return found == exports.end() ? std::nullopt : found->second.foundSource;
}

std::string IntervalsUploader::uploadedText(const std::string& rideID) const
{
    return localizedText(foundSource(rideID) == std::optional<std::string>("STRAVA") ? "Uploaded via Strava" : "Uploaded");
}

std::optional<Date> IntervalsUploader::uploadedAt(const std::string& rideID) const
{
    const auto found = exports.find(rideID);
    if (found == exports.end() || found->second.status != VelmoraIntegrationExport::Status::uploaded ||
        found->second.foundSource || !found->second.uploadedAt)
        return std::nullopt;
    return serviceDate(found->second.uploadedAt);
}

// Not a plain read: a damaged queue sets the failure text and posts a notice from inside the call,
// so `enqueue`, `remove` and `drain` can all raise it.
std::vector<std::string> IntervalsUploader::pendingIDs()
{
    return RideIDList {queueKey, store}.read([this](long long lost) {
        // Said once: the damaged queue is set aside, so the next read finds an empty one.
        const std::string text =
            lost > 0 ? formatText("The saved Intervals.icu upload queue was damaged; %lld rides in it could not be read. "
                                  "Upload missing rides from History.",
                                  lost)
                     : std::string("The saved Intervals.icu upload queue was damaged. Upload missing rides from History.");
        report(text);
        StoredDataNotices::shared().post(text);
    });
}

// Skips simulations, uploaded rides, duplicates, and everything while automatic upload is off; a
// skip is no failure. The connection is not tested, so a ride can wait in the queue until `drain`
// finds Intervals.icu connected. A store failure is reported and also thrown on to the caller.
void IntervalsUploader::enqueue(const std::string& rideID)
{
    try {
        if (history && history->simulationIDs().contains(rideID))
            return;
        if (!repository.autoUploadRides())
            return;
        if (state(rideID).kind == RideState::Kind::uploaded)
            return;
        auto queue = pendingIDs();
        if (std::find(queue.begin(), queue.end(), rideID) != queue.end())
            return;
        queue.push_back(rideID);
        writeJSON(*store, queueKey, queue);
    } catch (const std::exception&) {
        report("The ride is saved, but could not be queued for Intervals.icu. Upload it from History.");
        throw;
    }
}

QCoro::Task<> IntervalsUploader::retryPending()
{
    return drain(Step::push, false);
}

// A periodic run takes only rides whose activity id is already known; the other runs also wait for
// processing under way. Only an `asked` run ignores the pause after a failure.
QCoro::Task<> IntervalsUploader::retryPending(RideSendRun run)
{
    return drain(run == RideSendRun::periodic ? Step::ready : Step::follow, run != RideSendRun::asked);
}

QCoro::Task<> IntervalsUploader::upload(std::string rideID)
{
    return send(std::move(rideID), Step::push);
}

QCoro::Task<> IntervalsUploader::drain(Step step, bool waitsOutBackoff)
{
    // A full run keeps out every other run. A `ready` run sets only `ticking`, which does not hold
    // back a full run; should both reach the same ride, `send` makes them share one upload.
    if (retrying)
        co_return;
    if (step == Step::ready) {
        if (ticking)
            co_return;
        ticking = true;
    } else {
        setRetrying(true);
        failure.reset();
        notify();
    }
    const std::shared_ptr<bool> self = alive;
    // A failed ride stays queued, so without this set the loop would pick it again and again. With
    // a and b queued and a failing, the first pass takes a, the second skips it and takes b, the
    // third finds none and ends.
    std::set<std::string> attempted;
    try {
        while (true) {
            // Tested on every pass, as the choice, the connection or the session can change while
            // a ride is being sent. The queue is read again too, so rides added meanwhile go out
            // in the same run.
            if (!repository.autoUploadRides())
                break;
            if (!repository.isConnected() || !sync || !sync->session())
                break;
            auto queue = pendingIDs();
            const Date now = clock->now();
            std::optional<std::string> next;
            for (const auto& id : queue) {
                if (attempted.contains(id))
                    continue;
                if (waitsOutBackoff) {
                    const auto failed = failures.find(id);
                    if (failed != failures.end() && failed->second.retryAt > now)
                        continue;
                }
                next = id;
                break;
            }
            if (!next)
                break;
            attempted.insert(*next);
            try {
                if (!history || !history->summary(*next)) {
                    remove(*next);
                    continue;
                }
                auto sending = send(*next, step);
                co_await sending;
                if (!*self)
                    co_return;
            } catch (const CancellationError&) {
                // Cancellation ends the whole run; other failures cost only the ride they struck.
                throw;
            } catch (const std::exception&) {
                FailureNote::caught("upload queued ride to Intervals.icu");
                if (!*self)
                    co_return;
                report("Some rides could not upload to Intervals.icu. They remain queued; retry in Integrations.");
            }
        }
    } catch (const CancellationError&) {
        // cancelled: on purpose, nothing failed.
    } catch (const std::exception&) {
        FailureNote::caught("read pending Intervals.icu uploads");
        if (*self)
            report("Pending Intervals.icu uploads could not be read. Try again in Integrations.");
    }
    if (!*self)
        co_return;
    // Reached on every way out while the uploader lives; a flag left set would block later runs.
    if (step == Step::ready)
        ticking = false;
    else
        setRetrying(false);
}

QCoro::Task<> IntervalsUploader::send(std::string rideID, Step step)
{
    if (history && history->pendingReviewIDs().contains(rideID))
        co_return;
    if (const auto found = exports.find(rideID);
        found != exports.end() && found->second.status == VelmoraIntegrationExport::Status::uploaded) {
        remove(rideID);
        co_return;
    }
    if (const auto running = requests.find(rideID); running != requests.end()) {
        const auto flight = running->second;
        // Tested before waiting, as a signal already emitted would not come again. The local
        // pointer keeps the flight alive after `requests` lets go of it.
        if (!flight->done)
            co_await qCoro(flight.get(), &IntervalsUploadFlight::finished);
        if (flight->error)
            std::rethrow_exception(flight->error);
        co_return;
    }
    if (step == Step::follow) {
        // There is nothing to follow when sync has no entry, or has parked the ride without an
        // activity id. The call ends without a state change and a queued ride stays queued.
        const auto entry = sync->entry(rideID);
        if (!entry || (sync->isParked(rideID) && !sync->syncedActivityID(rideID)))
            co_return;
    } else if (step == Step::ready && !sync->syncedActivityID(rideID)) {
        co_return;
    }

    // State and flight are set before the first wait, so a second `send` of this ride finds the
    // flight and joins it.
    setState(rideID, RideState {RideState::Kind::uploading, {}});
    const auto flight = std::make_shared<IntervalsUploadFlight>();
    requests[rideID] = flight;
    const std::shared_ptr<bool> self = alive;
    std::exception_ptr failed;
    try {
        auto running = body(rideID, step);
        co_await running;
    } catch (...) {
        // Held for later instead of leaving at once: the flight has to be finished whatever
        // happened, or those waiting on it would never go on.
        failed = std::current_exception();
    }
    // The uploader is gone, so only locals are touched, but the waiters must still be woken.
    if (!*self) {
        flight->finish(failed);
        if (failed)
            std::rethrow_exception(failed);
        co_return;
    }
    std::exception_ptr outcome = failed;
    const auto counted = [&](const std::string& text) {
        auto& record = failures[rideID];
        record.count += 1;
        // Doubles from a minute up to an hour: the first failure waits 60 s, the second 120, the
        // sixth 1920; the seventh would be 3840 and is held at 3600.
        const double wait = std::min(60.0 * std::pow(2.0, double(record.count - 1)), 3600.0);
        record.retryAt = Date(clock->now().secondsSinceReferenceDate() + wait);
        setState(rideID, RideState {RideState::Kind::failed, text});
        report("An Intervals.icu upload could not finish. Retry from History or Integrations.");
    };
    if (failed) {
        try {
            std::rethrow_exception(failed);
        } catch (const StillOnVelmora&) {
            // The ride is uploaded through the account instead: nothing failed.
            setState(rideID, std::nullopt);
            // Without an outcome this call and its waiters end normally; the ride stays queued and
            // its failure count does not grow.
            outcome = nullptr;
        } catch (const CancellationError&) {
            // Cancelled on purpose: nothing failed.
            setState(rideID, std::nullopt);
        } catch (const IntervalsIcuError& error) {
            if (analytics)
                analytics->uploadResult("intervals", &error);
            // The wording decides: a refusal whose text contains "not ready" is counted and may be
            // tried again after its pause, while another refusal takes the ride out of the queue.
            if (error.kind() == IntervalsIcuError::Kind::refused && error.description().find("not ready") == std::string::npos) {
                // Refused for good: it leaves the queue and keeps the service's reason.
                failures.erase(rideID);
                setState(rideID, RideState {RideState::Kind::failed, error.description()});
                report(error.description());
                // A queue that cannot be written must not replace the refusal as the outcome.
                try {
                    remove(rideID);
                } catch (const std::exception&) {
                    FailureNote::caught("drop refused Intervals.icu ride");
                }
            } else {
                counted(error.description());
            }
        } catch (const std::exception& error) {
            if (analytics)
                analytics->uploadResult("intervals", &error);
            counted(describe(error));
        } catch (...) {
            if (analytics) {
                const std::runtime_error unknown(localizedText(notAccepted));
                analytics->uploadResult("intervals", &unknown);
            }
            counted(localizedText(notAccepted));
        }
    } else {
        failures.erase(rideID);
        if (analytics)
            analytics->uploadResult("intervals", nullptr);
    }
    // Erased before `finish` wakes the waiters, so one that sends the ride again opens a new
    // flight instead of meeting this finished one.
    requests.erase(rideID);
    if (const auto local = states.find(rideID); local != states.end() && local->second.kind == RideState::Kind::uploading)
        setState(rideID, std::nullopt);
    flight->finish(outcome);
    if (outcome)
        std::rethrow_exception(outcome);
}

QCoro::Task<> IntervalsUploader::body(std::string rideID, Step step)
{
    const auto account = sync->session();
    if (!account)
        throw VelmoraSyncError::disconnected();
    std::optional<std::string> activity;
    if (step == Step::push) {
        auto syncing = sync->syncNow(rideID, 10, *account);
        activity = co_await syncing;
        if (!activity)
            throw VelmoraSyncError::message(localizedText(stillProcessing));
    } else if (step == Step::follow) {
        auto following = sync->followProcessing(rideID, 10, *account);
        activity = co_await following;
        // Unlike the message thrown under `push`, `send` does not count this one as a failure.
        if (!activity)
            throw StillOnVelmora();
    } else {
        activity = sync->syncedActivityID(rideID);
        if (!activity)
            throw VelmoraSyncError::message(localizedText(stillProcessing));
    }
    const std::shared_ptr<bool> self = alive;
    auto forwarding = client->intervalsUpload(*activity, true, *account);
    const VelmoraIntegrationExport sent = co_await forwarding;
    if (!*self)
        throw CancellationError();
    // The answer belongs to the account read at the start; with another one signed in by now, it
    // must not be stored as that account's export.
    if (!sync->session() || *sync->session() != *account)
        throw VelmoraSyncError::accountChanged();
    exports[rideID] = sent;
    notify();
    using S = VelmoraIntegrationExport::Status;
    // A status that is neither uploaded nor failed returns normally and leaves the ride in the
    // queue.
    if (sent.status == S::uploaded)
        remove(rideID);
    else if (sent.status == S::failed)
        throw VelmoraSyncError::message(sent.error.value_or(localizedText(notAccepted)));
}

QCoro::Task<> IntervalsUploader::reconcile(std::string rideID)
{
    // A send in flight brings a newer answer, so this read gives way to it, here and again after
    // the wait.
    if (requests.contains(rideID) || !sync)
        co_return;
    const auto account = sync->session();
    if (!account)
        co_return;
    const auto entry = sync->entry(rideID);
    if (!entry || !entry->activityID)
        co_return;
    const std::shared_ptr<bool> self = alive;
    std::optional<VelmoraIntegrationExport> known;
    try {
        auto reading = client->intervalsUpload(*entry->activityID, false, *account);
        known = co_await reading;
    } catch (const std::exception&) {
        FailureNote::caught("read Intervals.icu upload");
        co_return;
    }
    if (!*self || !sync->session() || *sync->session() != *account || requests.contains(rideID))
        co_return;
    exports[rideID] = *known;
    notify();
    if (known->status == VelmoraIntegrationExport::Status::uploaded) {
        // If the queue cannot be written, `exports` already says uploaded, and the next `send` of
        // this ride tries the removal again.
        try {
            remove(rideID);
        } catch (const std::exception&) {
            FailureNote::caught("drop uploaded Intervals.icu ride");
        }
    }
}

// Takes out every occurrence and rewrites the queue even when the ride is not in it; a store
// failure goes to the caller.
void IntervalsUploader::remove(const std::string& rideID)
{
    auto queue = pendingIDs();
    queue.erase(std::remove(queue.begin(), queue.end(), rideID), queue.end());
    writeJSON(*store, queueKey, queue);
}

void IntervalsUploader::report(const std::string& message)
{
    // Every report reaches the system log, also one the rider is already shown.
    qCCritical(uploadLog, "%s", message.c_str());
    if (failure == message)
        return;
    failure = message;
    notify();
}

void IntervalsUploader::setRetrying(bool value)
{
    if (retrying == value)
        return;
    retrying = value;
    notify();
}

void IntervalsUploader::setState(const std::string& rideID, std::optional<RideState> value)
{
    if (value)
        states[rideID] = *value;
    else
        states.erase(rideID);
    notify();
}

} // namespace tarvik
