/*
 * Carries ride IDs from a stored queue, through a save into the health store, to a stored ledger.
 * A pass in `retryPending` takes one queued ID at a time; `write` loads its records, makes the
 * workout and saves it, and `failed` counts what went wrong. The lists are read from the key-value
 * store on each use, while the fields mirror them for observers and announce changes through
 * `set`. The coroutines can outlive the writer while suspended, so after such a wait they check a
 * QPointer before they touch a member.
 */
#include "integrations/health/StoreAppleHealthWriter.h"

#include "foundation/CancellationError.h"
#include "foundation/Error.h"
#include "foundation/Json.h"
#include "foundation/KeyValueStore.h"
#include "foundation/KeyValueStoreJson.h"
#include "foundation/RideIDList.h"
#include "foundation/StringTable.h"
#include "foundation/FailureNote.h"
#include "integrations/health/AppleHealthError.h"
#include "integrations/health/AppleHealthStoring.h"
#include "integrations/health/AppleHealthWorkout.h"
#include "ride/recording/RideHistoryRepository.h"
#include "ride/recording/RideRecorder.h"

#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>
#include <set>

namespace tarvik {

namespace {

Q_LOGGING_CATEGORY(healthLog, "tarvik.apple-health")

std::string text(const char* key)
{
    return StringTable::lookup(key);
}

} // namespace

// Also serves as a marker: `refresh` and `retryPending` compare `failure` with this text, so that
// regained access clears this message and leaves other errors standing.
std::string StoreAppleHealthWriter::deniedText()
{
    return text("Apple Health doesn't allow tarvik to save workouts. Turn it on in Settings \u203a Privacy & Security \u203a "
                "Health \u203a tarvik.");
}

StoreAppleHealthWriter::StoreAppleHealthWriter(std::shared_ptr<AppleHealthStoring> health,
                                               std::shared_ptr<RideHistoryRepository> history,
                                               std::shared_ptr<KeyValueStore> store, BackgroundRunner runner, QObject* parent)
    : QObject(parent), health(std::move(health)), history(std::move(history)), store(std::move(store)),
      runner(std::move(runner))
{
    // The parameter `store` hides the member and has been moved from, hence `this->store`. Only
    // the exact text "1" means on; a missing value, another value or a failed read starts the
    // writer off.
    try {
        enabled = this->store->read(enabledKey) == std::optional<std::string>("1");
    } catch (const std::exception&) {
        FailureNote::caughtOnce("read Apple Health setting");
        enabled = false;
    }
    refresh();
}

// Read anew on each call, so a pass sees IDs that were added or removed while it was suspended.
std::vector<std::string> StoreAppleHealthWriter::queue() const
{
    return RideIDList {queueKey, store}.read();
}

std::vector<std::string> StoreAppleHealthWriter::ledger() const
{
    return RideIDList {writtenKey, store}.read();
}

// Counts that can't be read are taken as none, so each ride starts again from zero failures
// instead of blocking the pass.
std::map<std::string, int> StoreAppleHealthWriter::attempts() const
{
    try {
        return readJSON<std::map<std::string, int>>(*store, attemptsKey).value_or(std::map<std::string, int> {});
    } catch (const std::exception&) {
        FailureNote::caughtOnce("read Apple Health attempts");
        return {};
    }
}

void StoreAppleHealthWriter::report(const std::string& message)
{
    set(failure, std::optional<std::string>(message));
    // The message goes in as an argument, not as the format, so a percent sign in it is printed as
    // it is.
    qCCritical(healthLog, "%s", message.c_str());
}

// For display only, so a failed listing shows as 0. `addPastRides` calls `pastRideIDs` itself,
// because there a failure has to be reported.
int StoreAppleHealthWriter::pastRideCountOrZero() const
{
    try {
        return static_cast<int>(pastRideIDs().size());
    } catch (const std::exception&) {
        FailureNote::caughtOnce("count past rides for Apple Health");
        return 0;
    }
}

// Access is read first because the choice of message depends on it. While the writer is on without
// access, the denied text replaces any other error.
void StoreAppleHealthWriter::refresh()
{
    set(access, health->hasAccess());
    set(pending, static_cast<int>(queue().size()));
    set(pastRides, pastRideCountOrZero());
    if (enabled && !access) {
        set(failure, std::optional<std::string>(deniedText()));
        return;
    }
    if (failure == deniedText())
        set(failure, std::optional<std::string>());
}

// Rides that could still be exported: not written, not queued, not simulated and not under review.
// Store and history errors pass through to the caller.
std::vector<std::string> StoreAppleHealthWriter::pastRideIDs() const
{
    if (!enabled)
        return {};
    std::set<std::string> excluded;
    for (const auto& id : ledger())
        excluded.insert(id);
    for (const auto& id : queue())
        excluded.insert(id);
    for (const auto& id : history->simulationIDs())
        excluded.insert(id);
    for (const auto& id : history->pendingReviewIDs())
        excluded.insert(id);
    auto summaries = history->listSummaries();
    std::erase_if(summaries, [&](const RideSummary& s) { return s.isSimulation || excluded.contains(s.id); });
    // Oldest first, which becomes their order in the queue. Rides with equal start times keep the
    // order of the listing.
    std::stable_sort(summaries.begin(), summaries.end(),
                     [](const RideSummary& a, const RideSummary& b) { return a.startTime < b.startTime; });
    std::vector<std::string> ids;
    for (const auto& s : summaries)
        ids.push_back(s.id);
    return ids;
}

QCoro::Task<> StoreAppleHealthWriter::setEnabled(bool on)
{
    // Taken before the first suspension; it turns null when the writer is destroyed during a wait.
    const QPointer<StoreAppleHealthWriter> self(this);
    set(failure, std::optional<std::string>());
    if (!on) {
        set(enabled, false);
        // Each step has its own try, so one failing key doesn't keep the others from being
        // cleared. The ledger is left alone, so turning on again doesn't offer rides already
        // written.
        for (const auto& step : {std::function<void()>([this] { store->write(enabledKey, "0"); }),
                                 std::function<void()>([this] { store->remove(queueKey); }),
                                 std::function<void()>([this] { store->remove(attemptsKey); })}) {
            try {
                step();
            } catch (const std::exception&) {
                FailureNote::caught("clear the health export");
                // Turning off goes ahead whatever the store says.
            }
        }
        set(pending, 0);
        set(pastRides, 0);
        // Not one of the fields that go through `set`, so the signal has to be sent by hand.
        ++ledgerVersion;
        emit changed();
        co_return;
    }
    // A second call while the access request is still open ends here, so only one request runs at
    // a time.
    if (!health->isAvailable() || enabling)
        co_return;
    set(enabling, true);
    // A copy of the pointer held by the coroutine keeps the health store alive through the wait,
    // even if the writer goes away.
    const auto healthStore = health;
    try {
        auto asking = healthStore->requestAccess();
        co_await asking;
    } catch (const std::exception&) {
        FailureNote::caught("open Apple Health");
        // The request may fail after the writer is gone, so nothing here uses a member without
        // this check.
        if (self) {
            self->report(text("Apple Health could not be opened. Try again."));
            self->set(self->enabling, false);
        }
        co_return;
    }
    if (!self)
        co_return;
    set(access, health->hasAccess());
    // The request ending without an error does not mean access was granted; `hasAccess` decides.
    // On refusal nothing is stored and the writer stays off.
    if (!access) {
        set(failure, std::optional<std::string>(deniedText()));
        set(enabling, false);
        co_return;
    }
    // The choice is stored before `enabled` turns true, so the writer is never on without a saved
    // choice. The past rides are counted after that, since `pastRideIDs` returns nothing while
    // off.
    try {
        store->write(enabledKey, "1");
    } catch (const std::exception&) {
        FailureNote::caught("turn on Apple Health");
        report(text("Apple Health could not be turned on. Try again."));
        set(enabling, false);
        co_return;
    }
    set(enabled, true);
    set(pastRides, pastRideCountOrZero());
    set(enabling, false);
}

QCoro::Task<> StoreAppleHealthWriter::addPastRides()
{
    if (!enabled || !health->isAvailable())
        co_return;
    const QPointer<StoreAppleHealthWriter> self(this);
    try {
        // Already queued rides are left out of `ids`, so appending makes no duplicates and the
        // waiting rides keep their place in front.
        const auto ids = pastRideIDs();
        if (!ids.empty()) {
            auto next = queue();
            next.insert(next.end(), ids.begin(), ids.end());
            saveQueue(next);
        }
    } catch (const std::exception&) {
        FailureNote::caught("queue past rides for Apple Health");
        report(text("Past rides could not be queued for Apple Health. Try again."));
        co_return;
    }
    set(pastRides, 0);
    // If a pass is already running this one returns at once, and the running pass reaches the new
    // IDs because it rereads the queue for each ride.
    auto pass = retryPending();
    co_await pass;
}

// Only queues the ride; writing is left to a pass. Simulations, rides in the ledger and rides
// already queued are not added, so repeated calls are harmless to the list.
void StoreAppleHealthWriter::enqueue(const std::string& rideID)
{
    if (!enabled || !health->isAvailable())
        return;
    try {
        if (history->simulationIDs().contains(rideID))
            return;
        const auto written = ledger();
        if (std::find(written.begin(), written.end(), rideID) != written.end())
            return;
        auto ids = queue();
        if (std::find(ids.begin(), ids.end(), rideID) == ids.end()) {
            ids.push_back(rideID);
            saveQueue(ids);
        }
        set(pending, static_cast<int>(ids.size()));
    } catch (const std::exception&) {
        FailureNote::caught("queue ride for Apple Health");
        report(text("The ride is saved, but could not be queued for Apple Health."));
    }
}

QCoro::Task<> StoreAppleHealthWriter::retryPending()
{
    // `retrying` keeps passes from overlapping, so two of them can't save the same ride at once.
    if (!enabled || !health->isAvailable() || retrying)
        co_return;
    set(access, health->hasAccess());
    if (!access) {
        // Missing access is worth a message only when a ride is waiting for it.
        if (pending > 0)
            set(failure, std::optional<std::string>(deniedText()));
        co_return;
    }
    const QPointer<StoreAppleHealthWriter> self(this);
    set(retrying, true);
    if (failure == deniedText())
        set(failure, std::optional<std::string>());
    // Rides that failed or are under review stay in the queue. Without this set the loop would
    // pick the same one for ever; with it, each ID gets one try per pass.
    std::set<std::string> attempted;
    // `enabled` is tested again for every ride, so turning off lets the current ride finish and
    // then ends the pass.
    while (self && self->enabled) {
        std::optional<std::string> next;
        for (const auto& id : self->queue())
            if (!attempted.contains(id)) {
                next = id;
                break;
            }
        if (!next)
            break;
        attempted.insert(*next);
        self->set(self->writing, next);
        // The error is held back so that `writing` is cleared the same way after success and
        // failure, and so that a destroyed writer is noticed before the error is handled.
        std::exception_ptr error;
        try {
            auto writingRide = self->write(*next);
            co_await writingRide;
        } catch (...) {
            error = std::current_exception();
        }
        if (!self)
            co_return;
        self->set(self->writing, std::optional<std::string>());
        if (!error)
            continue;
        // Thrown again to sort it by type, with the special cases ahead of the general handler.
        try {
            std::rethrow_exception(error);
        } catch (const CancellationError&) {
            // cancelled: on purpose, nothing failed.
            break;
        } catch (const AppleHealthError& e) {
            // Ends the pass without counting a failure: the ride keeps its place and its number of
            // attempts.
            if (e.kind() == AppleHealthError::Kind::unavailableNow)
                break;
            self->failed(*next, e);
        } catch (const std::exception& e) {
            self->failed(*next, e);
        }
    }
    if (!self)
        co_return;
    set(retrying, false);
    set(pending, static_cast<int>(queue().size()));
    set(pastRides, pastRideCountOrZero());
}

// The ID is taken by value because the coroutine needs it after suspending. A normal return means
// saved, dropped or left waiting; an exception means the try failed or was cancelled.
QCoro::Task<> StoreAppleHealthWriter::write(std::string rideID)
{
    const QPointer<StoreAppleHealthWriter> self(this);
    // A ride already in the ledger, no longer in the history or simulated leaves the queue without
    // a save.
    const auto written = ledger();
    if (std::find(written.begin(), written.end(), rideID) != written.end() || !history->summary(rideID) ||
        history->simulationIDs().contains(rideID)) {
        remove(rideID);
        co_return;
    }
    if (history->pendingReviewIDs().contains(rideID))
        co_return; // tried again once its review is done
    std::vector<RideRecord> records;
    if (const auto file = history->dataURL(rideID)) {
        // The job captures only its own copy of the path, so it can run on another thread without
        // touching the writer.
        const std::filesystem::path path = *file;
        auto reading = inBackground(runner, [path] { return RideRecorder::read(path).records; });
        records = co_await reading;
        if (!self)
            throw CancellationError();
    } else if (const auto ride = history->ride(rideID)) {
        records = ride->records;
    }
    auto workout = AppleHealthWorkout::make(rideID, records);
    // The same records would give no workout next time either, so the ride is dropped at once and
    // not counted as a failure.
    if (!workout) {
        remove(rideID);
        co_return;
    }
    const auto healthStore = health;
    auto saving = healthStore->save(std::move(*workout));
    co_await saving;
    if (!self)
        throw CancellationError();
    // The ledger comes before the queue: if the removal then fails, the next pass finds the ride
    // in the ledger and drops it without saving it again.
    markWritten(rideID);
    // Turned off meanwhile: the queue is gone and stays gone.
    if (enabled)
        remove(rideID);
}

void StoreAppleHealthWriter::failed(const std::string& rideID, const std::exception& error)
{
    qCCritical(healthLog, "Apple Health write failed: %s", describe(error).c_str());
    auto counts = attempts();
    const int stored = counts.contains(rideID) ? counts.at(rideID) : 0;
    // With a limit of 5, a ride with 3 stored failures goes to 4 and stays; with 4 stored, 4 + 1
    // reaches the limit and it is dropped without entering the ledger.
    if (stored + 1 >= attemptLimit) {
        try {
            remove(rideID);
        } catch (const std::exception&) {
            FailureNote::caught("drop skipped Apple Health ride");
        }
        report(text("Apple Health did not accept a ride, so it was skipped."));
        return;
    }
    counts[rideID] = stored + 1;
    // If the count can't be saved, this failure is simply not remembered and the ride stays
    // queued.
    try {
        saveAttempts(counts);
    } catch (const std::exception&) {
        FailureNote::caught("save Apple Health attempts");
    }
    report(text("Some rides are not in Apple Health yet. tarvik tries again when it next opens."));
}

// Takes the ride's failure count away with its queue entry, so a ride queued again later starts
// from zero. An ID that is in neither is harmless.
void StoreAppleHealthWriter::remove(const std::string& rideID)
{
    auto ids = queue();
    std::erase(ids, rideID);
    saveQueue(ids);
    auto counts = attempts();
    if (counts.erase(rideID) > 0)
        saveAttempts(counts);
}

void StoreAppleHealthWriter::markWritten(const std::string& rideID)
{
    auto ids = ledger();
    if (std::find(ids.begin(), ids.end(), rideID) != ids.end())
        return;
    ids.push_back(rideID);
    // Drops the oldest entries from the front: 2001 IDs lose one. A ride pushed out this way no
    // longer counts as written.
    if (ids.size() > ledgerLimit)
        ids.erase(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(ids.size() - ledgerLimit));
    writeJSON(*store, writtenKey, ids);
    ++ledgerVersion;
    emit changed();
}

void StoreAppleHealthWriter::saveQueue(const std::vector<std::string>& ids)
{
    writeJSON(*store, queueKey, ids);
    set(pending, static_cast<int>(ids.size()));
    // `isPending` has no field of its own, so observers are told even when the count stayed the
    // same.
    ++ledgerVersion;
    emit changed();
}

void StoreAppleHealthWriter::saveAttempts(const std::map<std::string, int>& counts)
{
    // No counts means no key, not an empty map left in the store.
    if (counts.empty())
        store->remove(attemptsKey);
    else
        writeJSON(*store, attemptsKey, counts);
}

// Answers from the stored ledger, so it also works while the writer is off.
bool StoreAppleHealthWriter::isWritten(const std::string& rideID) const
{
    const auto ids = ledger();
    return std::find(ids.begin(), ids.end(), rideID) != ids.end();
}

bool StoreAppleHealthWriter::isPending(const std::string& rideID) const
{
    const auto ids = queue();
    return std::find(ids.begin(), ids.end(), rideID) != ids.end();
}

} // namespace tarvik
