#pragma once

#include "account/sync/VelmoraRideSync.h"
#include "foundation/qt/TaskHandle.h"
#include "ride/analysis/RideMiniTrace.h"
#include "ride/recording/RideHistoryRepository.h"
#include "ride/recording/cache/HistoryCache.h"
#include "training/Workout.h"

#include <QObject>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarvik {

// Every list of finished rides: the rides stored on this computer joined with the signed-in
// account's rides, newest first, one copy of a ride that is in both places (the local one). The
// account pages come through the process-wide history cache; this model never talks to the
// backend itself. Main thread only.
class RideHistoryViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY loadingMoreChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY hasMoreChanged)

public:
    RideHistoryViewModel(std::shared_ptr<RideHistoryRepository> history, std::shared_ptr<VelmoraRideSync> sync,
                         QObject* parent = nullptr);
    ~RideHistoryViewModel() override;

    const std::vector<RideSummary>& summaries() const { return rows; }
    const std::optional<std::string>& error() const { return localError; }
    bool loading() const { return isLoading; }
    bool loadingMore() const { return isLoadingMore; }
    bool hasMore() const { return more; }
    const std::optional<std::string>& remoteError() const { return accountError; }
    const std::map<std::string, RideMiniTrace>& profiles() const { return traces; }

    // Reads the local rides at once and refreshes the account's first page in the background.
    void load();
    void loadMore();
    // The most pages, and seconds, one loadThrough spends: more than two years of a rider who
    // rides twice a day.
    static constexpr int maxPagesThrough = 100;
    static constexpr double maxSecondsThrough = 60;

    // Loads account pages until the oldest loaded account ride starts on or before `date`, at
    // most maxPagesThrough pages for maxSecondsThrough seconds.
    QCoro::Task<> loadThrough(Date date);
    void loadProfile(const std::string& id, const std::optional<std::pair<Workout, int>>& plan);

    // The join rule: local rides, account rides or none, upload entries by local ride id, and
    // lower-case client activity id to account ride id.
    static std::vector<RideSummary> merge(const std::vector<RideSummary>& local, const std::optional<std::vector<RideSummary>>& remote,
                                          const std::map<std::string, VelmoraRideSync::Entry>& uploads,
                                          const std::map<std::string, std::string>& clientIDs);

    // "Couldn't load your tarvik history. " and the account error; none without one.
    std::optional<std::string> remoteNotice() const;
    static std::string loadMoreTitle(bool loading);

signals:
    void summariesChanged();
    void errorChanged();
    void loadingChanged();
    void loadingMoreChanged();
    void hasMoreChanged();
    void remoteErrorChanged();
    void profilesChanged();

private:
    std::shared_ptr<RideHistoryRepository> history;
    std::shared_ptr<VelmoraRideSync> sync;
    std::vector<RideSummary> rows;
    std::optional<std::string> localError;
    bool isLoading = false;
    bool isLoadingMore = false;
    bool more = false;
    std::optional<std::string> accountError;
    std::vector<RideSummary> local;
    std::optional<TaskHandle<>> remoteTask;
    std::map<std::string, RideMiniTrace> traces;
    std::set<std::string> loadingProfiles;

    std::optional<HistoryCache::Remote> remote() const;
    void mergeNow();
    void setRows(std::vector<RideSummary> value);
    void setError(std::optional<std::string> value);
    void setLoading(bool value);
    void setLoadingMore(bool value);
    void setHasMore(bool value);
    void setRemoteError(std::optional<std::string> value);
    void setProfile(const std::string& id, RideMiniTrace trace);
};

} // namespace tarvik
