/*
 * Builds one ride list, newest first when account rides are included, from the local summaries and
 * the account pages held in HistoryCache, and fetches a small trace for a row on request. The
 * cache outlives a single model, so a new one can start with what an earlier one loaded. Loading
 * changes the local summaries or the cache, and mergeNow() then rebuilds the rows and the has-more
 * flag from both. Coroutines hold the model through a QPointer and must check it after each
 * suspension before touching members.
 */
#include "ride/page/qt/RideHistoryViewModel.h"

#include "foundation/Error.h"
#include "foundation/StringTable.h"
#include "foundation/FailureNote.h"

#include <QPointer>

#include <algorithm>
#include <cctype>
#include <set>

namespace tarvik {

namespace {

// The pointer must hold an exception; callers test for a failure before they ask for its text.
std::string describe(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Error& e) {
        return e.description();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        // reported: an exception of no known type carries no text: this is the failure text.
        return "Unknown error";
    }
}

std::string lowered(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Stores the value before emitting and stays silent when nothing changed. T is deduced from the
// field and the value alike, so both must have exactly the same type.
template<class T, class Signal>
void assign(RideHistoryViewModel* model, T& field, T value, Signal signal)
{
    if (field == value)
        return;
    field = std::move(value);
    emit(model->*signal)();
}

} // namespace

RideHistoryViewModel::RideHistoryViewModel(std::shared_ptr<RideHistoryRepository> history,
                                           std::shared_ptr<VelmoraRideSync> sync, QObject* parent)
    : QObject(parent), history(std::move(history)), sync(std::move(sync)), traces(HistoryCache::localTraces())
{
}

RideHistoryViewModel::~RideHistoryViewModel()
{
    // The account task holds the model weakly and finds it gone; nothing to cancel here.
}

std::optional<HistoryCache::Remote> RideHistoryViewModel::remote() const
{
    if (!sync || !sync->session())
        return std::nullopt;
    const auto& cached = HistoryCache::remote();
    // The cache may hold the pages of a user who was signed in before. They count as absent for
    // anyone else, so one account's rides do not show up in another's list.
    if (!cached || cached->account != sync->session()->userID)
        return std::nullopt;
    return cached;
}

// Without account rides the local list is returned as it is, unsorted. An empty account list is
// different: it still goes through the matching and sorting below.
std::vector<RideSummary> RideHistoryViewModel::merge(const std::vector<RideSummary>& local,
                                                     const std::optional<std::vector<RideSummary>>& remoteRides,
                                                     const std::map<std::string, VelmoraRideSync::Entry>& uploads,
                                                     const std::map<std::string, std::string>& clientIDs)
{
    if (!remoteRides)
        return local;
    std::set<std::string> accountIDs;
    for (const auto& r : *remoteRides)
        accountIDs.insert(r.id);
    // Account rides already represented by a local one. For example, if local "r1" maps to account
    // ride "a7", "a7" is claimed, "r1" is listed and "a7" is skipped in the later loop, so the
    // ride appears once.
    std::set<std::string> claimed;
    std::vector<RideSummary> out;
    for (const auto& ride : local) {
        const auto entry = uploads.find(ride.id);
        const bool hasEntry = entry != uploads.end();
        // The client id recorded with the upload takes precedence; without one it is derived from
        // the ride id. It is lowercased to match the keys of clientIDs.
        const Uuid client = hasEntry && entry->second.clientID ? *entry->second.clientID : VelmoraRideSync::clientID(ride.id);
        const std::string key = lowered(client.toString());
        if (auto mapped = clientIDs.find(key); mapped != clientIDs.end()) {
            claimed.insert(mapped->second);
            out.push_back(ride);
            continue;
        }
        // Second way to match: the upload entry names the activity itself, which helps when the
        // client id is not in the map. It counts only if that activity is on a loaded page.
        if (hasEntry && entry->second.activityID && accountIDs.count(*entry->second.activityID)) {
            claimed.insert(*entry->second.activityID);
            out.push_back(ride);
            continue;
        }
        // Such a ride is left out until the page with its activity is loaded; then one of the
        // matches above applies and the local copy takes its place in the list.
        if (hasEntry && entry->second.activityID && entry->second.phase == VelmoraUploadPhase::synced)
            continue; // on the account, its page not loaded yet
        out.push_back(ride);
    }
    for (const auto& r : *remoteRides)
        if (!claimed.count(r.id))
            out.push_back(r);
    // Local rides were added first and the sort is stable, so with equal start times the local one
    // stays ahead of the account one.
    std::stable_sort(out.begin(), out.end(), [](const RideSummary& a, const RideSummary& b) {
        return a.startTime.secondsSinceReferenceDate() > b.startTime.secondsSinceReferenceDate();
    });
    return out;
}

void RideHistoryViewModel::mergeNow()
{
    const auto r = remote();
    setHasMore(r && r->cursor.has_value());
    setRows(merge(local, r ? std::optional<std::vector<RideSummary>>(r->items) : std::nullopt,
                  sync ? sync->accountEntries() : std::map<std::string, VelmoraRideSync::Entry> {},
                  r ? r->clientIDs : std::map<std::string, std::string> {}));
}

void RideHistoryViewModel::load()
{
    setLoading(true);
    if (history) {
        try {
            // If this throws, the assignment does not happen and the summaries from the last good
            // read remain, shown together with the error.
            local = history->listSummaries();
            setError(std::nullopt);
        } catch (...) {
            setError(describe(std::current_exception()));
        }
    }
    // Shows local rides and already cached account pages at once, before the request below has
    // answered.
    mergeNow();
    // A newer load replaces the running one. The cancelled coroutine leaves at its token check, so
    // it cannot end the loading state that now belongs to this call.
    if (remoteTask) {
        remoteTask->cancel();
        remoteTask.reset();
    }
    if (sync && sync->session()) {
        QPointer<RideHistoryViewModel> self(this);
        std::shared_ptr<RemoteRideHistory> account = sync;
        remoteTask = TaskHandle<>::start([self, account](CancelToken token) -> QCoro::Task<> {
            std::exception_ptr failure;
            try {
                co_await HistoryCache::refresh(account);
            } catch (...) {
                failure = std::current_exception();
            }
            if (!self || token.isCancelled())
                co_return;
            self->setLoading(false);
            self->setRemoteError(failure ? std::optional<std::string>(describe(failure)) : std::nullopt);
            // Merging also after a failure is harmless: the rows come from whatever the cache
            // still holds for this account.
            self->mergeNow();
        });
        return;
    }
    // With nobody signed in, an account error from an earlier load no longer applies.
    setRemoteError(std::nullopt);
    setLoading(false);
}

void RideHistoryViewModel::loadMore()
{
    // The has-more flag comes from mergeNow(), so a call before the first merge does nothing, as
    // does a second call while a page is under way.
    if (!sync || isLoadingMore || !more)
        return;
    setLoadingMore(true);
    QPointer<RideHistoryViewModel> self(this);
    std::shared_ptr<RemoteRideHistory> account = sync;
    TaskHandle<>::start([self, account]() -> QCoro::Task<> {
        std::exception_ptr failure;
        try {
            co_await HistoryCache::loadMore(account);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self)
            co_return;
        self->setRemoteError(failure ? std::optional<std::string>(describe(failure)) : std::nullopt);
        // The flag falls before the merge, so a slot on loadingMoreChanged still sees the old
        // rows; the new ones arrive with summariesChanged.
        self->setLoadingMore(false);
        self->mergeNow();
    });
}

QCoro::Task<> RideHistoryViewModel::loadThrough(Date date)
{
    QPointer<RideHistoryViewModel> self(this);
    if (!sync || !sync->session())
        co_return;
    std::shared_ptr<RemoteRideHistory> account = sync;
    // Only an account with nothing cached needs the first page; otherwise paging continues from
    // the stored cursor.
    if (!remote()) {
        try {
            co_await HistoryCache::refresh(account);
        } catch (...) {
            FailureNote::caught("refresh the account's rides");
            // A failed refresh here changes nothing; the page keeps what it shows.
        }
        if (!self)
            co_return;
        mergeNow();
    }
    // However the backend pages (a next page for ever, rows oldest first), a load asks for at
    // most so many pages for so long; the rows held decide by the oldest start among them.
    const std::shared_ptr<VelmoraRideSync> rides = sync;
    const Date started = rides->scheduler().now();
    for (int pages = 0; self && pages < maxPagesThrough; ++pages) {
        // Checked between pages only: a request already running is not cut short by the time
        // limit.
        if (rides->scheduler().now().secondsSince(started) > maxSecondsThrough)
            break;
        const auto r = remote();
        if (!r || !r->cursor)
            break;
        // With no items this stays far above any real date, so an empty first page with a cursor
        // does not end the search.
        double oldest = 1e300;
        for (const auto& item : r->items)
            oldest = std::min(oldest, item.startTime.secondsSinceReferenceDate());
        // Stops once the oldest ride held starts at or before the date. With pages of twenty daily
        // rides, asking for the start of the 20th needs one page, while the 21st needs a second
        // and leaves forty rows.
        if (!(oldest > date.secondsSinceReferenceDate()))
            break;
        const std::size_t count = r->items.size();
        std::exception_ptr failure;
        try {
            co_await HistoryCache::loadMore(account);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self)
            co_return;
        if (failure) {
            setRemoteError(describe(failure));
            break;
        }
        mergeNow();
        const auto after = remote();
        // A page that added no rows brings the date no closer, so paging ends even if a cursor
        // remains.
        if ((after ? after->items.size() : 0) == count)
            break;
    }
}

void RideHistoryViewModel::loadProfile(const std::string& id, const std::optional<std::pair<Workout, int>>& plan)
{
    // Covers both a finished trace and one still loading, so a row may ask repeatedly without
    // starting a second task.
    if (traces.count(id) || loadingProfiles.count(id))
        return;
    QPointer<RideHistoryViewModel> self(this);
    const bool isLocal = history && std::any_of(local.begin(), local.end(), [&](const auto& r) { return r.id == id; });
    if (isLocal) {
        // Another model may have loaded this trace after this one was created.
        if (auto found = HistoryCache::localTraces().find(id); found != HistoryCache::localTraces().end()) {
            setProfile(id, found->second);
            return;
        }
        loadingProfiles.insert(id);
        auto store = history;
        TaskHandle<>::start([self, id, store]() -> QCoro::Task<> {
            auto trace = co_await HistoryCache::localTrace(id, store);
            if (!self)
                co_return;
            // Removed even when no trace came back, so a later call can try again.
            self->loadingProfiles.erase(id);
            if (trace)
                self->setProfile(id, *trace);
        });
        return;
    }
    // The plan is captured by value because the coroutine below may run after the caller's
    // argument is gone. It is applied on the way to the row, while the cached trace stays without
    // it. Local rides return earlier and do not use it.
    const auto planned = [plan](const RideMiniTrace& trace) {
        return plan ? trace.planned(RideMiniTrace::Plan {plan->first, plan->second}) : trace;
    };
    if (auto found = HistoryCache::remoteTraces().find(id); found != HistoryCache::remoteTraces().end()) {
        setProfile(id, planned(found->second));
        return;
    }
    const auto r = remote();
    // Only rides on the loaded pages of the current account are fetched; other ids end here.
    if (!sync || !sync->session() || !r || std::none_of(r->items.begin(), r->items.end(), [&](const auto& s) { return s.id == id; }))
        return;
    auto task = HistoryCache::trace(id, sync);
    if (!task)
        return;
    loadingProfiles.insert(id);
    TaskHandle<>::start([self, id, task = *task, planned]() -> QCoro::Task<> {
        std::optional<RideMiniTrace> trace;
        try {
            trace = co_await task.result();
        } catch (...) {
            // A missing drawing is noted but not shown as an error. The id still leaves
            // loadingProfiles below, so the row can ask again.
            FailureNote::caughtOnce("draw ride trace");
        }
        if (!self)
            co_return;
        self->loadingProfiles.erase(id);
        if (trace)
            self->setProfile(id, planned(*trace));
    });
}

std::optional<std::string> RideHistoryViewModel::remoteNotice() const
{
    if (!accountError)
        return std::nullopt;
    return localizedText("Couldn't load your tarvik history. %@", *accountError);
}

std::string RideHistoryViewModel::loadMoreTitle(bool loading)
{
    return StringTable::lookup(loading ? "Loading…" : "Load more");
}

void RideHistoryViewModel::setRows(std::vector<RideSummary> value) { assign(this, rows, std::move(value), &RideHistoryViewModel::summariesChanged); }
void RideHistoryViewModel::setError(std::optional<std::string> value) { assign(this, localError, std::move(value), &RideHistoryViewModel::errorChanged); }
void RideHistoryViewModel::setLoading(bool value) { assign(this, isLoading, value, &RideHistoryViewModel::loadingChanged); }
void RideHistoryViewModel::setLoadingMore(bool value) { assign(this, isLoadingMore, value, &RideHistoryViewModel::loadingMoreChanged); }
void RideHistoryViewModel::setHasMore(bool value) { assign(this, more, value, &RideHistoryViewModel::hasMoreChanged); }
void RideHistoryViewModel::setRemoteError(std::optional<std::string> value) { assign(this, accountError, std::move(value), &RideHistoryViewModel::remoteErrorChanged); }

void RideHistoryViewModel::setProfile(const std::string& id, RideMiniTrace trace)
{
    // Signals without comparing, unlike the setters above; the check at the start of loadProfile()
    // keeps finished traces from being set again.
    traces[id] = std::move(trace);
    emit profilesChanged();
}

} // namespace tarvik
