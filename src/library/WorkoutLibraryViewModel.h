/*
 * Declares the state of the library feed and the coroutines that fill it. Callers read the state
 * through const accessors and reread it on `changed`, which carries no data. Bootstrap comes
 * first, loadNextPage adds pages, retry follows a failure, and reloadLocalItems picks up edits to
 * the own workouts.
 */
#pragma once

#include "foundation/qt/TaskHandle.h"
#include "library/LibraryCacheRepository.h"
#include "library/LocalImportedWorkoutsRepository.h"
#include "library/RemoteLibraryProviding.h"
#include "library/UserWorkoutsRepository.h"
#include "library/WorkoutFilter.h"
#include "library/WorkoutLikes.h"

#include <QObject>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The feed behind the library page: the rider's own workouts, then the shared library read page
// by page, or the offline cache when the service cannot be used. Main thread; hold it in a
// shared_ptr, a running load keeps it alive. Each stored field tells of a change only when its
// value differs; an appended page always tells.
class WorkoutLibraryViewModel final : public QObject, public std::enable_shared_from_this<WorkoutLibraryViewModel> {
    Q_OBJECT

public:
    // These texts are also the keys localizedText looks up, so rewording one here needs the same
    // change in the translations.
    static constexpr const char* offlineText = "Showing saved workouts while the shared library is unavailable.";
    static constexpr const char* moreFailedText = "Could not load more workouts. Try again.";
    static constexpr const char* unconfiguredText = "The shared workout library is not configured.";

    // `remoteRepository` and `likes` may be null; the two local repositories may not, as they are
    // used unchecked. `pageSize` must be positive, because a page with exactly that many rows is
    // taken as full.
    WorkoutLibraryViewModel(std::shared_ptr<LocalImportedWorkoutsRepository> importedRepository,
                            std::shared_ptr<UserWorkoutsRepository> userRepository,
                            std::shared_ptr<RemoteLibraryProviding> remoteRepository, LibraryCacheRepository cacheRepository,
                            std::shared_ptr<WorkoutLikes> likes, bool syncsCache, int pageSize);

    const std::optional<std::vector<CatalogWorkout>>& localItems() const { return local; }
    const std::vector<CatalogWorkout>& remoteItems() const { return remote; }
    const std::optional<std::string>& initialError() const { return initialFailure; }
    const std::optional<std::string>& pageError() const { return pageFailure; }
    bool isLoadingPage() const { return loadingPage; }
    bool hasMore() const { return more; }
    bool isUsingCacheFallback() const { return usingCache; }
    // Rows received from the service, which can exceed the size of remoteItems.
    int offset() const { return received; }
    const WorkoutFilter& filter() const { return currentFilter; }
    void setFilter(WorkoutFilter value);

    std::vector<CatalogWorkout> allItems() const;
    std::vector<CatalogWorkout> displayedItems() const;
    bool isFeedComplete() const;
    std::optional<std::string> offlineMessage() const;

    QCoro::Task<> bootstrap();
    QCoro::Task<> loadNextPage(bool first);
    QCoro::Task<> retry();
    QCoro::Task<> reloadLocalItems();

signals:
    void changed();

private:
    bool readLocalItems();
    QCoro::Task<> cacheFallback(std::optional<std::string> failure);
    std::vector<CatalogWorkout> deduplicated(std::vector<CatalogWorkout> incoming) const;
    bool isLiked(const CatalogWorkout& item) const;

    std::shared_ptr<LocalImportedWorkoutsRepository> importedRepository;
    std::shared_ptr<UserWorkoutsRepository> userRepository;
    std::shared_ptr<RemoteLibraryProviding> remoteRepository;
    LibraryCacheRepository cacheRepository;
    std::shared_ptr<WorkoutLikes> likes;
    bool syncsCache;
    int pageSize;

    // Unset until the own workouts are first read, which differs from an empty list: no own
    // workouts.
    std::optional<std::vector<CatalogWorkout>> local;
    std::vector<CatalogWorkout> remote;
    // Failure to read the own workouts or the cache; retry then bootstraps again.
    std::optional<std::string> initialFailure;
    // Failure of the shared part; retry then only loads a page.
    std::optional<std::string> pageFailure;
    bool loadingPage = false;
    // Starts true so that the first request is made before anything is known of the library's
    // size.
    bool more = true;
    bool usingCache = false;
    int received = 0;
    WorkoutFilter currentFilter;
    // Set only when a sync started while the cache was empty or unreadable.
    std::optional<TaskHandle<>> firstRunCacheSync;
};

} // namespace tarvik
