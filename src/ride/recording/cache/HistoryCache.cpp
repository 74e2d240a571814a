/*
 * Keeps one process-wide state of summary rows and mini traces and lets callers share loads that
 * are already running. A refresh stores the merged first page and then starts trace loads for its
 * rows; loadMore appends the page behind the cursor. A trace load fetches the activity, fills its
 * gaps from the cached row and builds the trace on the background runner. Loads note the
 * generation when they start and compare it after a wait, before they write, so reset() can cut
 * them off midway. The state has no lock: background jobs work on copies and leave it alone.
 */
#include "ride/recording/cache/HistoryCache.h"

#include "ride/recording/RideRecorder.h"
#include "foundation/FailureNote.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace tarvik {

namespace {

struct CacheState {
    std::optional<HistoryCache::Remote> remote;
    std::map<std::string, RideMiniTrace> localTraces;
    std::map<std::string, RideMiniTrace> remoteTraces;
    // Unfinished loads by activity id. A task erases its own entry as it ends, and startTrace adds
    // none for a task that ended at once.
    std::map<std::string, HistoryCache::TraceTask> fetching;
    std::optional<TaskHandle<>> refreshing;
    std::optional<TaskHandle<>> paging;
    // Bumped by every reset: a load that began in an earlier generation belongs to a rider or an
    // account that is gone, so it writes nothing and gives nothing.
    std::uint64_t generation = 0;
    // Left alone by reset(), so a runner set once stays in use for the next rider.
    BackgroundRunner runner = threadPoolRunner();
};

CacheState& state()
{
    static CacheState* s = new CacheState(); // never destroyed: tasks may outlive static teardown
    return *s;
}

// A load that noted generation 3 is stale once a reset has made it 4. Ask again after every
// co_await, since a reset can run during the wait.
bool isStale(std::uint64_t generation) { return generation != state().generation; }

std::string lowercased(std::string text)
{
    // The unsigned char matters: std::tolower is undefined for a negative char, which bytes above
    // 127 can be.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::vector<std::string> idsOf(const std::vector<VelmoraActivity>& activities)
{
    std::vector<std::string> ids;
    ids.reserve(activities.size());
    for (const auto& a : activities)
        ids.push_back(a.id);
    return ids;
}

// The page merged into the cached rows of the same account: the page replaces the newest rows,
// older cached rows stay behind it and keep their deeper cursor; otherwise the page alone.
HistoryCache::Remote merged(const std::optional<HistoryCache::Remote>& cached, const RemoteHistoryPage& page)
{
    auto fresh = HistoryCache::Remote::of(page);
    // Without a next cursor the page reaches the end of the history, so cached rows behind it no
    // longer exist. An empty page has no last row, and back() below needs one.
    if (!cached || cached->account != page.account || !page.nextCursor || page.items.empty())
        return fresh;
    const Date oldest = fresh.items.back().startTime;
    std::set<std::string> onPage;
    for (const auto& row : fresh.items)
        onPage.insert(row.id);
    bool cachedDeeper = false;
    auto result = fresh;
    for (const auto& row : cached->items) {
        // Within its own time span the page decides alone, so a cached row it lacks is dropped.
        // With days 9, 8, 7, 6 cached and a page of 10, 9, 7, the oldest is 7: 9, 8 and 7 are
        // skipped and only 6 is appended.
        if (row.startTime >= oldest)
            continue;
        cachedDeeper = true;
        if (!onPage.count(row.id))
            result.items.push_back(row);
    }
    result.clientIDs = cached->clientIDs;
    for (const auto& [key, value] : fresh.clientIDs)
        result.clientIDs[key] = value;
    // When older rows were kept, paging must go on behind the last of them, even if that cursor is
    // none because the end was reached. Taking the page's cursor would load those rows again.
    result.cursor = cachedDeeper ? cached->cursor : fresh.cursor;
    return result;
}

} // namespace

HistoryCache::Remote HistoryCache::Remote::of(const RemoteHistoryPage& page)
{
    Remote remote;
    remote.account = page.account;
    remote.items.reserve(page.items.size());
    for (const auto& activity : page.items) {
        remote.items.push_back(activity.summary());
        // Keys are lower-cased here, so a lookup must lower-case its id too: "Ride-ABC" is found
        // under "ride-abc".
        if (activity.clientActivityId)
            remote.clientIDs[lowercased(*activity.clientActivityId)] = activity.id;
    }
    remote.cursor = page.nextCursor;
    return remote;
}

// These three hand out references to the live state. Finished loads and reset() change what is
// behind them, so copy what is needed across a co_await.
const std::optional<HistoryCache::Remote>& HistoryCache::remote() { return state().remote; }
const std::map<std::string, RideMiniTrace>& HistoryCache::localTraces() { return state().localTraces; }
const std::map<std::string, RideMiniTrace>& HistoryCache::remoteTraces() { return state().remoteTraces; }
void HistoryCache::setBackgroundRunner(BackgroundRunner runner) { state().runner = std::move(runner); }

QCoro::Task<> HistoryCache::refresh(std::shared_ptr<RemoteRideHistory> sync)
{
    // A copy of the handle, because the task clears the shared one as it finishes. Waiting on its
    // result gives this caller the same error as the first.
    if (auto running = state().refreshing) {
        co_await running->result();
        co_return;
    }
    const auto generation = state().generation;
    auto handle = TaskHandle<>::start([sync, generation]() -> QCoro::Task<> {
        RemoteHistoryPage page;
        try {
            page = co_await sync->remoteHistoryPage(std::nullopt);
        } catch (...) {
            // A stale load must not clear this handle: after a reset it may belong to the next
            // rider's refresh. Otherwise it is cleared so that the next call can try again; the
            // cached rows stay as they were.
            if (!isStale(generation))
                state().refreshing.reset();
            throw;
        }
        if (isStale(generation))
            co_return;
        auto& s = state();
        s.remote = merged(s.remote, page);
        // Comes after the rows are stored, because the trace loads call completedRide, which looks
        // for its row there.
        preload(idsOf(page.items), sync);
        s.refreshing.reset();
    });
    // A load that needed no wait is over already and must not be left behind as running.
    if (!handle.isFinished())
        state().refreshing = handle;
    co_await handle.result();
}

QCoro::Task<> HistoryCache::loadMore(std::shared_ptr<RemoteRideHistory> sync)
{
    if (auto running = state().paging) {
        co_await running->result();
        co_return;
    }
    if (!state().remote || !state().remote->cursor)
        co_return;
    const auto generation = state().generation;
    // Copied before the wait: the page is asked for with this value, and it is later compared with
    // the cursor the cache has by then.
    const std::string cursor = *state().remote->cursor;
    std::set<std::string> known;
    for (const auto& row : state().remote->items)
        known.insert(row.id);
    auto handle = TaskHandle<>::start([sync, generation, cursor, known]() -> QCoro::Task<> {
        RemoteHistoryPage page;
        try {
            page = co_await sync->remoteHistoryPage(cursor);
        } catch (...) {
            if (!isStale(generation))
                state().paging.reset();
            throw;
        }
        if (isStale(generation))
            co_return;
        auto& s = state();
        // A refresh that moved the cursor, or another account, wins over this page.
        if (!s.remote || s.remote->account != page.account || s.remote->cursor != cursor) {
            s.paging.reset();
            co_return;
        }
        const auto more = Remote::of(page);
        for (const auto& row : more.items) {
            // A row that was cached when the load began is not appended a second time.
            if (!known.count(row.id))
                s.remote->items.push_back(row);
        }
        for (const auto& [key, value] : more.clientIDs)
            s.remote->clientIDs[key] = value;
        // Moves together with the rows, with no wait in between. None after the last page makes
        // the next loadMore return without a request.
        s.remote->cursor = page.nextCursor;
        // No traces of older pages: a list asks for those of the rows it shows.
        s.paging.reset();
    });
    if (!handle.isFinished())
        state().paging = handle;
    co_await handle.result();
}

HistoryCache::TraceTask HistoryCache::startTrace(const std::string& id, std::shared_ptr<RemoteRideHistory> sync)
{
    const auto generation = state().generation;
    auto handle = TraceTask::start([id, sync, generation]() -> QCoro::Task<std::optional<RideMiniTrace>> {
        std::optional<VelmoraActivity> activity;
        try {
            activity = co_await sync->remoteActivity(id);
        } catch (...) {
            // A failed fetch ends as an empty trace, not as an error. Nothing is cached for it, so
            // a later trace() asks again.
            FailureNote::caught("read remote activity");
            activity.reset();
        }
        std::optional<RideMiniTrace> trace;
        // Checked before the build to spare the work. completedRide runs in the lambda's capture,
        // on this thread, since it reads the state; the job itself receives only the records.
        if (activity && !isStale(generation)) {
            // Named, not temporary: GCC 12 destroys temporaries of a co_await expression twice.
            auto build = inBackground(state().runner, [records = completedRide(*activity).records] { return RideMiniTrace(records); });
            RideMiniTrace built = co_await build;
            trace = std::move(built);
        }
        // Must precede the erase: after a reset, the entry under this id may be a newer load's.
        if (isStale(generation))
            co_return std::nullopt;
        auto& s = state();
        s.fetching.erase(id);
        if (trace)
            s.remoteTraces[id] = *trace;
        co_return trace;
    });
    if (!handle.isFinished())
        state().fetching.emplace(id, handle);
    return handle;
}

std::optional<HistoryCache::TraceTask> HistoryCache::trace(const std::string& id, std::shared_ptr<RemoteRideHistory> sync)
{
    auto& s = state();
    if (s.remoteTraces.count(id))
        return std::nullopt;
    if (auto found = s.fetching.find(id); found != s.fetching.end())
        return found->second;
    return startTrace(id, std::move(sync));
}

void HistoryCache::preload(const std::vector<std::string>& ids, const std::shared_ptr<RemoteRideHistory>& sync)
{
    for (const auto& id : ids) {
        // Skips ids whose trace is cached or loading, so repeated refreshes start no second
        // request for them.
        if (!state().remoteTraces.count(id) && !state().fetching.count(id))
            startTrace(id, sync);
    }
}

QCoro::Task<std::optional<RideMiniTrace>> HistoryCache::localTrace(std::string id, std::shared_ptr<RideHistoryRepository> history)
{
    // A copy: a task's co_return moves from the lvalue it names, which would empty the cache's own.
    if (auto found = state().localTraces.find(id); found != state().localTraces.end())
        co_return std::optional<RideMiniTrace>(found->second);
    const auto generation = state().generation;
    std::optional<std::filesystem::path> url;
    try {
        url = history->dataURL(id);
    } catch (...) {
        FailureNote::caught("find ride file");
        url.reset();
    }
    std::optional<RideMiniTrace> trace;
    // A ride file, once located, is the only source tried: if it cannot be read the trace is none,
    // without falling back to the history's records.
    if (url) {
        auto build = inBackground(state().runner, [file = *url]() -> std::optional<RideMiniTrace> {
            try {
                // Caught inside the job, so an unreadable file reaches the waiting coroutine as
                // none.
                return RideMiniTrace(RideRecorder::read(file).records);
            } catch (...) {
                FailureNote::caught("read ride file for trace");
                return std::nullopt;
            }
        });
        std::optional<RideMiniTrace> built = co_await build;
        trace = std::move(built);
        if (isStale(generation))
            co_return std::nullopt;
    } else {
        // This branch never suspends, so no reset can come between its start and the store below,
        // and it needs no stale check.
        std::optional<CompletedRide> ride;
        try {
            ride = history->ride(id);
        } catch (...) {
            FailureNote::caught("read ride");
            ride.reset();
        }
        if (ride)
            trace = RideMiniTrace(ride->records);
    }
    if (trace)
        state().localTraces[id] = *trace;
    co_return trace;
}

QCoro::Task<> HistoryCache::preloadLocal(std::shared_ptr<RideHistoryRepository> history, int count)
{
    const auto generation = state().generation;
    std::vector<RideSummary> rows;
    try {
        rows = history->listSummaries();
    } catch (...) {
        FailureNote::caught("list ride summaries");
        rows.clear();
    }
    // The clamp to 0 comes before the cast, as a negative count would turn into a huge size. With
    // 3 rows, a count of 2 gives 2 and a count of -1 gives 0.
    const auto n = std::min<std::size_t>(rows.size(), std::size_t(std::max(count, 0)));
    // The generation is checked here as well because localTrace notes the current one on each
    // call: after a reset it would accept the old list's rides as the new rider's.
    for (std::size_t i = 0; i < n && !isStale(generation); ++i) {
        const auto trace = co_await localTrace(rows[i].id, history);
        (void)trace;
    }
}

QCoro::Task<> HistoryCache::awaitTraces(std::vector<std::string> ids)
{
    for (const auto& id : ids) {
        const auto found = state().fetching.find(id);
        if (found == state().fetching.end())
            continue;
        // A copy, since the finishing task erases its map entry while this coroutine still waits
        // on it. The lookup is repeated for each id for the same reason.
        const auto task = found->second;
        co_await task.finished();
    }
}

CompletedRide HistoryCache::completedRide(VelmoraActivity activity)
{
    const auto& cached = state().remote;
    if (cached) {
        const auto row = std::find_if(cached->items.begin(), cached->items.end(),
                                      [&](const RideSummary& r) { return r.id == activity.id; });
        if (row != cached->items.end()) {
            // The cached row only fills gaps: a workout id that came with the activity wins, and
            // so does its card below.
            if ((!activity.ride || !activity.ride->workoutId) && row->workoutID)
                activity.ride = VelmoraActivity::RideMetadata {row->workoutID, std::nullopt, row->banded};
            if (!activity.card && row->plannedBlocks)
                activity.card = VelmoraActivity::Card {row->plannedBlocks};
        }
    }
    return activity.completedRide();
}

void HistoryCache::reset()
{
    auto& s = state();
    for (const auto& [id, task] : s.fetching)
        task.cancel();
    if (s.refreshing)
        s.refreshing->cancel();
    if (s.paging)
        s.paging->cancel();
    // Cancelling alone is not relied on. A load that still finishes sees the new number and drops
    // its result, while new loads start under it.
    ++s.generation;
    s.remote.reset();
    s.localTraces.clear();
    s.remoteTraces.clear();
    s.fetching.clear();
    s.refreshing.reset();
    s.paging.reset();
}

} // namespace tarvik
