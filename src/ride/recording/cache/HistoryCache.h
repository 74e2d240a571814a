#pragma once

#include "account/VelmoraActivity.h"
#include "foundation/qt/BackgroundWork.h"
#include "foundation/qt/TaskHandle.h"
#include "ride/analysis/RideMiniTrace.h"
#include "ride/recording/RideHistoryRepository.h"
#include "ride/recording/cache/RemoteRideHistory.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// What the history screens would otherwise fetch again each time they open, kept for the whole
// process: the account's rides as summary rows, page by page, and the mini traces of local and
// account rides. Static state, used on the main thread only; a second caller of a load waits on
// the task the first one started.
//
// One rider never sees another's rows: reset() (sign-out, rider switch) starts a new generation,
// and a load started before it writes nothing when it finishes after it and gives no trace.
class HistoryCache {
public:
    // The account rides loaded so far.
    struct Remote {
        std::string account;
        std::vector<RideSummary> items;               // newest first, as the backend pages them
        std::map<std::string, std::string> clientIDs; // lower-cased client activity id -> activity id
        std::optional<std::string> cursor;            // of the next older page; none when there is no more

        static Remote of(const RemoteHistoryPage& page);
        bool operator==(const Remote&) const = default;
    };
    using TraceTask = TaskHandle<std::optional<RideMiniTrace>>;

    HistoryCache() = delete;

    // Reloads the first page and merges it into the cached rows; throws the sync's error.
    static QCoro::Task<> refresh(std::shared_ptr<RemoteRideHistory> sync);
    // Loads the page after the cursor, without the traces of its rows; returns at once without
    // a cursor.
    static QCoro::Task<> loadMore(std::shared_ptr<RemoteRideHistory> sync);
    // The shared load of an account ride's trace, or none when the trace is cached already.
    static std::optional<TraceTask> trace(const std::string& id, std::shared_ptr<RemoteRideHistory> sync);
    // The trace of a local ride, from its ride file (read off the main thread) or the history.
    static QCoro::Task<std::optional<RideMiniTrace>> localTrace(std::string id, std::shared_ptr<RideHistoryRepository> history);
    // Builds the traces of the first `count` local rides, one after another.
    static QCoro::Task<> preloadLocal(std::shared_ptr<RideHistoryRepository> history, int count);
    // Waits for those of the account traces that are loading.
    static QCoro::Task<> awaitTraces(std::vector<std::string> ids);
    // The activity as a ride, its workout and planned blocks completed from the cached row.
    static CompletedRide completedRide(VelmoraActivity activity);
    // Cancels every load and empties every map.
    static void reset();

    static const std::optional<Remote>& remote();
    static const std::map<std::string, RideMiniTrace>& localTraces();
    static const std::map<std::string, RideMiniTrace>& remoteTraces();
    // Where traces are built; the global thread pool unless a test says otherwise.
    static void setBackgroundRunner(BackgroundRunner runner);

private:
    static void preload(const std::vector<std::string>& ids, const std::shared_ptr<RemoteRideHistory>& sync);
    static TraceTask startTrace(const std::string& id, std::shared_ptr<RemoteRideHistory> sync);
};

} // namespace tarvik
