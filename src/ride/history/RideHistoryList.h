#pragma once

#include "account/sync/VelmoraRideSync.h"
#include "ride/history/RideHistoryStat.h"
#include "ride/page/qt/RideHistoryViewModel.h"
#include "ride/recording/RideHistoryRepository.h"
#include "training/CatalogWorkout.h"
#include "training/TrainingZoneSet.h"
#include "training/TrainingZones.h"

#include <QAbstractListModel>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tarvik {

class ActiveRideController;

// The desktop history list: one row per finished ride, newest first, over the history view model
// (local rides joined with the account's); each row's texts, badge, numbers and mini profile
// with the zone set that colours it, and what the page shows instead of rows (a failure, the
// first load, no rides). Rows are made only for what the list view shows. Main thread only.
class RideHistoryList : public QAbstractListModel {
    Q_OBJECT
    friend struct RideHistoryListInternals;
    // "error", "loading", "empty" or "list".
    Q_PROPERTY(QString state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY stateChanged)
    // "Couldn't load your tarvik history. " and the account's failure; "" without one.
    Q_PROPERTY(QString remoteNotice READ remoteNotice NOTIFY stateChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY stateChanged)
    Q_PROPERTY(QString loadMoreTitle READ loadMoreTitle NOTIFY stateChanged)
    Q_PROPERTY(int count READ count NOTIFY stateChanged)

public:
    enum Role {
        RideIDRole = Qt::UserRole + 1,
        NameRole,
        DateRole,
        BadgeRole,     // "review", "simulation" or ""
        BadgeTextRole, // "Needs review", "Simulation" or ""
        StatsRole,     // QList<RideHistoryStat> of time, TSS and average watts
        AccessibleRole,
        ProfileRole, // RideMiniProfileData
        HasProfileRole,
    };

    struct Services {
        std::shared_ptr<RideHistoryRepository> history;
        std::shared_ptr<VelmoraRideSync> sync;
        ActiveRideController* activeRide = nullptr;    // marks rides waiting for review
        std::shared_ptr<const TrainingZones> zones;    // none: the default zones of each ride's FTP
        std::function<int()> ftp = [] { return 200; }; // the rider's current FTP
        // The library workout a ride may have followed, for its planned profile.
        std::function<std::optional<CatalogWorkout>(const RideSummary&)> rerunTarget;
        // A failure of the local store found by the creator; replaces everything.
        std::optional<std::string> storageError;
    };

    explicit RideHistoryList(Services services, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString state() const;
    QString errorText() const;
    QString emptyMessage() const;
    QString remoteNotice() const;
    bool hasMore() const { return viewModel.hasMore(); }
    bool loadingMore() const { return viewModel.loadingMore(); }
    QString loadMoreTitle() const;
    int count() const { return static_cast<int>(viewModel.summaries().size()); }

    Q_INVOKABLE void load();
    Q_INVOKABLE void loadMore();
    // A row came into view: its mini profile is loaded once.
    Q_INVOKABLE void requestProfile(int row);

    RideHistoryViewModel& model() { return viewModel; }
    const Services& services() const { return given; }
    std::optional<RideSummary> summary(const std::string& id) const;
    // A ride's effective FTP (its own, else the rider's) and the zone set of its row.
    int ftpOf(const RideSummary& ride) const;
    TrainingZoneSet zonesOf(const RideSummary& ride) const;
    bool needsReview(const std::string& id) const;

signals:
    void stateChanged();

private:
    Services given;
    RideHistoryViewModel viewModel;
};

} // namespace tarvik
