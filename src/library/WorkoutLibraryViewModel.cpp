/*
 * Builds the library feed from two lists, the own workouts in `local` and the shared ones in
 * `remote`, and signals `changed` as they move. Bootstrap reads the own workouts first, since
 * shared rows are checked against their remote ids, and then loads the first page. Later pages
 * continue from `received`, and a failed first page or an unconfigured service leads to the cache
 * instead. Each coroutine holds a shared_ptr to the model, so the object outlives its suspensions.
 */
#include "library/WorkoutLibraryViewModel.h"

#include "foundation/CancellationError.h"
#include "foundation/Error.h"
#include "foundation/FailureNote.h"
#include "foundation/StringTable.h"
#include "library/LibrarySync.h"

#include <QLoggingCategory>

#include <set>

Q_LOGGING_CATEGORY(workoutLibraryLog, "tarvik.workout-library")

namespace tarvik {

WorkoutLibraryViewModel::WorkoutLibraryViewModel(std::shared_ptr<LocalImportedWorkoutsRepository> importedRepository,
                                                 std::shared_ptr<UserWorkoutsRepository> userRepository,
                                                 std::shared_ptr<RemoteLibraryProviding> remoteRepository,
                                                 LibraryCacheRepository cacheRepository,
                                                 std::shared_ptr<WorkoutLikes> likes, bool syncsCache, int pageSize)
    : importedRepository(std::move(importedRepository)), userRepository(std::move(userRepository)),
      remoteRepository(std::move(remoteRepository)), cacheRepository(std::move(cacheRepository)), likes(std::move(likes)),
      syncsCache(syncsCache), pageSize(pageSize)
{
}

// Stores the filter and signals, but starts no fetch. An equal filter is ignored.
void WorkoutLibraryViewModel::setFilter(WorkoutFilter value)
{
    if (value == currentFilter)
        return;
    currentFilter = std::move(value);
    emit changed();
}

bool WorkoutLibraryViewModel::isLiked(const CatalogWorkout& item) const
{
    if (!likes || !item.remoteId)
        return false;
    // An entry in `states` decides before the set of liked ids is asked, even when it says not
    // liked.
    if (const auto it = likes->states().find(*item.remoteId); it != likes->states().end())
        return it->second.liked;
    return likes->likedIDs().contains(*item.remoteId);
}

std::vector<CatalogWorkout> WorkoutLibraryViewModel::allItems() const
{
    std::vector<CatalogWorkout> items = local.value_or(std::vector<CatalogWorkout> {});
    items.insert(items.end(), remote.begin(), remote.end());
    return items;
}

// Own and shared workouts are filtered apart and joined, so own ones stay in front whatever the
// sort. Service rows were requested with the filter and keep the service's order; cached rows were
// loaded without it, so it is applied here.
std::vector<CatalogWorkout> WorkoutLibraryViewModel::displayedItems() const
{
    std::vector<CatalogWorkout> items = currentFilter.apply(local.value_or(std::vector<CatalogWorkout> {}));
    const std::vector<CatalogWorkout> shared = usingCache ? currentFilter.apply(remote) : remote;
    items.insert(items.end(), shared.begin(), shared.end());
    // Done last and over both lists, because apply ignores `likedOnly`. Own workouts without a
    // remote id drop out too.
    if (currentFilter.likedOnly)
        std::erase_if(items, [this](const CatalogWorkout& item) { return !isLiked(item); });
    return items;
}

bool WorkoutLibraryViewModel::isFeedComplete() const
{
    // A failed page counts as an end as well, though `more` may still be true.
    return local && (!more || pageFailure || usingCache);
}

std::optional<std::string> WorkoutLibraryViewModel::offlineMessage() const
{
    // An empty cache gives no such message; cacheFallback sets a page error for that case.
    if (usingCache && !remote.empty())
        return localizedText(offlineText);
    return std::nullopt;
}

// Reads both stores into a temporary before touching `local`, so if either load throws, the
// earlier list stays. Returns false on failure, which callers take as the signal to stop.
bool WorkoutLibraryViewModel::readLocalItems()
{
    try {
        std::vector<CatalogWorkout> items = userRepository->load();
        const std::vector<CatalogWorkout> imported = importedRepository->load();
        items.insert(items.end(), imported.begin(), imported.end());
        if (!local || *local != items) {
            local = std::move(items);
            emit changed();
        }
        if (initialFailure) {
            initialFailure.reset();
            emit changed();
        }
        return true;
    } catch (const std::exception& error) {
        const std::string why = describe(error);
        qCCritical(workoutLibraryLog, "Could not load local workouts: %s", why.c_str());
        initialFailure = localizedText("Could not load your saved workouts. ") + why;
        emit changed();
        return false;
    }
}

// Drops incoming workouts whose remote id is already held in either list. Those without a remote
// id always stay, as there is nothing to match them by.
std::vector<CatalogWorkout> WorkoutLibraryViewModel::deduplicated(std::vector<CatalogWorkout> incoming) const
{
    std::set<std::string> known;
    for (const auto& item : local.value_or(std::vector<CatalogWorkout> {}))
        if (item.remoteId)
            known.insert(*item.remoteId);
    for (const auto& item : remote)
        if (item.remoteId)
            known.insert(*item.remoteId);
    std::erase_if(incoming, [&known](const CatalogWorkout& item) { return item.remoteId && known.contains(*item.remoteId); });
    return incoming;
}

QCoro::Task<> WorkoutLibraryViewModel::bootstrap()
{
    const auto self = shared_from_this();
    // A second call does nothing once the own workouts are read. After a failed read `local` is
    // still unset, so bootstrap can run again.
    if (self->local)
        co_return;
    if (!self->readLocalItems())
        co_return;
    if (const auto liked = self->likes)
        TaskHandle<>::start([liked]() -> QCoro::Task<> {
            auto loading = liked->load();
            co_await loading;
        });
    if (self->syncsCache) {
        const LibrarySync sync {self->remoteRepository, self->cacheRepository, LibrarySync::houseAuthor};
        auto running = TaskHandle<>::start([sync]() -> QCoro::Task<> {
            auto syncing = sync.sync();
            co_await syncing;
        });
        // A cache that cannot be read counts as empty, so a fallback will wait for the sync.
        bool empty = true;
        try {
            empty = self->cacheRepository.isEmpty();
        } catch (const std::exception&) {
            FailureNote::caught("read workout cache");
        }
        // Kept only when there is nothing cached to show; otherwise a fallback need not wait for
        // the sync.
        if (empty)
            self->firstRunCacheSync = running;
    }
    auto first = self->loadNextPage(true);
    co_await first;
}

QCoro::Task<> WorkoutLibraryViewModel::loadNextPage(bool first)
{
    const auto self = shared_from_this();
    // The page asks for a page as soon as the own workouts are read, before the bootstrap's own
    // first load: whichever load comes while nothing of the shared part arrived is the feed's first,
    // so its failure falls back to the cache.
    first = first || (self->received == 0 && self->remote.empty() && !self->usingCache);
    // One load runs at a time, and a call during it returns at once. A first load passes even when
    // `more` is false, which lets a retry go ahead after an empty cache.
    if (self->loadingPage || (!first && !self->more))
        co_return;
    self->loadingPage = true;
    emit self->changed();
    // Every path past this point must end here; if `loadingPage` stayed true, no later load could
    // start.
    const auto finish = [self] {
        self->loadingPage = false;
        emit self->changed();
    };
    if (!self->remoteRepository || !self->remoteRepository->isConfigured()) {
        auto fallback = self->cacheFallback(std::nullopt);
        co_await fallback;
        finish();
        co_return;
    }
    if (self->pageFailure) {
        self->pageFailure.reset();
        emit self->changed();
    }
    // Likes are awaited before paging so that the saved-only view can be judged as rows arrive.
    if (self->currentFilter.likedOnly && self->likes) {
        auto loading = self->likes->load();
        co_await loading;
    }
    // Normally runs once. With `likedOnly` it goes on to the last page, because liking is checked
    // on the device and a single page may hold no liked workout.
    while (true) {
        std::vector<RemoteWorkoutRow> rows;
        std::optional<std::string> failure;
        // The outcome is carried out of the handlers in variables, since C++ does not allow
        // co_await inside a catch block and the fallback has to be awaited.
        bool cancelled = false;
        try {
            auto call = self->remoteRepository->fetchRows(std::nullopt, self->currentFilter, self->pageSize, self->received);
            rows = co_await call;
        } catch (const CancellationError&) {
            // cancelled: on purpose, nothing failed.
            cancelled = true;
        } catch (const std::exception& error) {
            failure = describe(error);
        }
        // `received` is unchanged, so the next call asks for the same page.
        if (cancelled) {
            finish();
            co_return;
        }
        if (failure) {
            qCCritical(workoutLibraryLog, "Could not fetch workout page: %s", failure->c_str());
            // The cache replaces the feed only while no row has come. After that the loaded pages
            // stay and only a page error is set.
            if (first && self->received == 0) {
                auto fallback = self->cacheFallback(failure);
                co_await fallback;
            } else {
                self->pageFailure = localizedText(moreFailedText);
            }
            finish();
            co_return;
        }
        std::vector<CatalogWorkout> items;
        // Rows that catalogued gives no workout for are skipped.
        for (const auto& row : rows)
            if (auto item = LibraryCacheRepository::catalogued(row))
                items.push_back(std::move(*item));
        for (auto& item : self->deduplicated(std::move(items)))
            self->remote.push_back(std::move(item));
        // Counts the rows the service sent, not the workouts kept, because it is the offset of the
        // next request. If one of 100 rows is a duplicate, it still moves by 100.
        self->received += static_cast<int>(rows.size());
        // A full page means there may be more. With 4 rows and pages of 2, the third request
        // returns nothing and ends the feed.
        self->more = static_cast<int>(rows.size()) == self->pageSize;
        emit self->changed();
        if (!(self->currentFilter.likedOnly && self->more))
            break;
    }
    finish();
}

// Puts the cached library in place of `remote` and ends paging. `failure` is the reason the
// service failed, or nullopt when it is not configured, and is used only if the cache is empty.
QCoro::Task<> WorkoutLibraryViewModel::cacheFallback(std::optional<std::string> failure)
{
    const auto self = shared_from_this();
    if (self->firstRunCacheSync) {
        // The handle is copied into this coroutine, so the wait does not depend on the member
        // staying as it is.
        const TaskHandle<> sync = *self->firstRunCacheSync;
        auto finished = sync.finished();
        co_await finished;
    }
    try {
        // The cache is a few hundred rows in the rider's store: read here, on the main thread.
        self->remote = self->deduplicated(self->cacheRepository.load());
        self->more = false;
        self->usingCache = true;
        if (self->remote.empty())
            self->pageFailure = failure ? localizedText("Could not load shared workouts. ") + *failure : localizedText(unconfiguredText);
    } catch (const std::exception& error) {
        const std::string why = describe(error);
        qCCritical(workoutLibraryLog, "Could not load workout cache: %s", why.c_str());
        // Set as the initial failure, not a page error, so retry starts over from bootstrap.
        self->initialFailure = localizedText("Could not load the saved workout library. ") + why;
    }
    emit self->changed();
}

QCoro::Task<> WorkoutLibraryViewModel::retry()
{
    const auto self = shared_from_this();
    if (self->initialFailure) {
        self->initialFailure.reset();
        // Bootstrap returns at once when `local` is set, which it is if the cache read was what
        // failed.
        self->local.reset();
        emit self->changed();
        auto again = self->bootstrap();
        co_await again;
        co_return;
    }
    auto next = self->loadNextPage(self->remote.empty());
    co_await next;
}

// Reads the own workouts again and removes shared copies of those that now carry a remote id.
// `received` is left alone, since it counts the service's rows and not the entries in `remote`.
QCoro::Task<> WorkoutLibraryViewModel::reloadLocalItems()
{
    const auto self = shared_from_this();
    if (!self->local) {
        auto start = self->bootstrap();
        co_await start;
        co_return;
    }
    if (!self->readLocalItems())
        co_return;
    std::set<std::string> own;
    for (const auto& item : *self->local)
        if (item.remoteId)
            own.insert(*item.remoteId);
    const auto before = self->remote.size();
    std::erase_if(self->remote, [&own](const CatalogWorkout& item) { return item.remoteId && own.contains(*item.remoteId); });
    if (self->remote.size() != before)
        emit self->changed();
}

} // namespace tarvik
