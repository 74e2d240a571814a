#pragma once

#include "account/sync/VelmoraRideSync.h"
#include "ride/recording/RideHistoryRepository.h"
#include "ride/recording/outbox/RideOutbox.h"

#include <QObject>

#include <memory>
#include <optional>
#include <string>

namespace tarvik {

class ActiveRideController;

// One ride opened from the history or the calendar: read from this computer's history, from the
// rider's account when only the account has it, with the two review actions of a finished ride
// (delete, mark as real). Main thread only.
class RideDetailViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool isRemote READ isRemote NOTIFY isRemoteChanged)

public:
    RideDetailViewModel(std::shared_ptr<RideHistoryRepository> history, std::string rideID,
                        std::shared_ptr<VelmoraRideSync> sync, QObject* parent = nullptr);

    const std::string& rideID() const { return id; }
    const std::optional<CompletedRide>& ride() const { return shown; }
    const std::optional<std::string>& error() const { return failure; }
    bool loading() const { return isLoading; }
    bool isRemote() const { return remote; }

    void load();
    // Throws RidePersistenceError; account rides are never deleted here.
    void deleteRide();
    // Marks a simulated ride real and queues its uploads; a notice when queuing failed.
    std::optional<std::string> markReal(const RideOutbox* outbox);
    // The page's actions: none on success, else the text to show.
    std::optional<std::string> deleteReportingError(ActiveRideController* review);
    std::optional<std::string> markRealReportingError(const RideOutbox* outbox);

    // The domain of the product's web site, named in the account-ride refusal.
    static std::string websiteDomain();

signals:
    void rideChanged();
    void errorChanged();
    void loadingChanged();
    void isRemoteChanged();

private:
    std::shared_ptr<RideHistoryRepository> history;
    std::shared_ptr<VelmoraRideSync> sync;
    std::string id;
    std::optional<CompletedRide> shown;
    std::optional<std::string> failure;
    bool isLoading = false;
    bool remote = false;

    void loadRemote();
    void setRide(std::optional<CompletedRide> ride);
    void setError(std::optional<std::string> text);
    void setLoading(bool value);
    void setRemote(bool value);
};

} // namespace tarvik
