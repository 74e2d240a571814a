#pragma once

#include "account/sync/VelmoraRideSync.h"
#include "ride/page/qt/RideActivityOverviewModel.h"
#include "ride/page/qt/RideDetailViewModel.h"
#include "ride/page/qt/RidePageHost.h"
#include "ride/recording/RideHistoryRepository.h"
#include "training/CatalogWorkout.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tarvik {

class ActiveRideController;

// One finished ride opened from the history or the calendar: it loads the ride (from this
// computer, else from the account), then hosts its ride page with the history's actions (share,
// ride again, the more menu with delete) and footer (keep or discard a ride waiting for review,
// or the note of a simulated ride with "This was a real ride"), the two confirmations, and the
// failure of the last action. It tells its opener when the ride changed and when it closes.
// Main thread only.
class HistoryRidePage : public QObject {
    Q_OBJECT
    // "loading", "failed" or "loaded".
    Q_PROPERTY(QString state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    Q_PROPERTY(tarvik::RidePageHost* host READ host NOTIFY stateChanged)
    Q_PROPERTY(QString backTitle READ backTitle CONSTANT)
    Q_PROPERTY(QString rideID READ rideID CONSTANT)
    // "review", "simulation" or "".
    Q_PROPERTY(QString footer READ footer NOTIFY footerChanged)
    // The compact overview a ride waiting for review shows above "Discard" and "Save ride"
    // (a RideActivityOverviewModel); null while the ride is not loaded.
    Q_PROPERTY(tarvik::RideActivityOverviewModel* overview READ overview NOTIFY stateChanged)
    Q_PROPERTY(bool deletable READ deletable NOTIFY stateChanged)
    Q_PROPERTY(bool canRideAgain READ canRideAgain NOTIFY stateChanged)
    Q_PROPERTY(QString rideAgainHelp READ rideAgainHelp NOTIFY stateChanged)
    Q_PROPERTY(QString actionError READ actionError NOTIFY actionErrorChanged)
    Q_PROPERTY(bool confirmingDelete READ confirmingDelete WRITE setConfirmingDelete NOTIFY confirmationChanged)
    Q_PROPERTY(bool confirmingReal READ confirmingReal WRITE setConfirmingReal NOTIFY confirmationChanged)
    // The share sheet of the loaded ride is up; it can come up only while the ride is loaded.
    Q_PROPERTY(bool showingShare READ showingShare WRITE setShowingShare NOTIFY confirmationChanged)
    // Whether the page's keys may leave it: not while a confirmation, the share sheet or the page
    // editor is open (their own Escape answers then).
    Q_PROPERTY(bool leaveKeysEnabled READ leaveKeysEnabled NOTIFY confirmationChanged)

public:
    struct Services {
        std::shared_ptr<RideHistoryRepository> history;
        std::shared_ptr<VelmoraRideSync> sync;
        ActiveRideController* activeRide = nullptr;
        // The ride page's services for the loaded ride: zones at the ride's FTP (else the
        // rider's), settings, weight, the plan.
        std::function<RidePageHost::Services(const CompletedRide& ride, bool isRemote)> pageServices;
        // The library workout "Ride again" would start, or none.
        std::function<std::optional<CatalogWorkout>()> rerunTarget;
    };

    HistoryRidePage(Services services, std::string rideID, QString backTitle, QObject* parent = nullptr);

    QString state() const;
    QString errorText() const;
    QObject* hostObject() const { return page.get(); }
    // While its view lets go of a page whose ride went, the page is still the one it reads.
    RidePageHost* host() const { return page ? page.get() : leavingPage.data(); }
    QObject* overviewObject() const { return overviewModel.get(); }
    RideActivityOverviewModel* overview() const { return overviewModel ? overviewModel.get() : leavingOverview.data(); }
    QString backTitle() const { return back; }
    QString rideID() const { return QString::fromStdString(detail.rideID()); }
    QString footer() const;
    bool deletable() const { return detail.ride() && !detail.isRemote(); }
    bool canRideAgain() const;
    QString rideAgainHelp() const;
    QString actionError() const { return QString::fromStdString(failure.value_or("")); }
    bool confirmingDelete() const { return deleting; }
    void setConfirmingDelete(bool value);
    bool confirmingReal() const { return markingReal; }
    void setConfirmingReal(bool value);
    bool showingShare() const { return sharing; }
    void setShowingShare(bool value);
    bool leaveKeysEnabled() const { return !deleting && !markingReal && !sharing && !(page && page->editing()); }

    // The page came on screen.
    Q_INVOKABLE void load();
    // The confirmed actions and the review's keep.
    Q_INVOKABLE void deleteRide();
    Q_INVOKABLE void markReal();
    Q_INVOKABLE void saveReview();
    Q_INVOKABLE void rideAgain();
    Q_INVOKABLE void clearActionError();
    Q_INVOKABLE void close();
    // The scrim: both confirmations go away.
    Q_INVOKABLE void dismissConfirmation();

    RideDetailViewModel& model() { return detail; }
    // Starts the workout again; the opener closes the page first.
    std::function<void(const CatalogWorkout&)> onRerun;

signals:
    void stateChanged();
    void footerChanged();
    void actionErrorChanged();
    void confirmationChanged();
    // The ride or the history changed (deleted, marked real, kept): the opener reloads.
    void changed();
    void closed();

private:
    Services given;
    RideDetailViewModel detail;
    QString back;
    std::unique_ptr<RidePageHost> page;
    std::unique_ptr<RideActivityOverviewModel> overviewModel;
    // The page and overview of a ride that went, until they are deleted.
    QPointer<RidePageHost> leavingPage;
    QPointer<RideActivityOverviewModel> leavingOverview;
    std::optional<TrainingZoneSet> overviewZones;
    std::optional<Workout> overviewPlan;
    std::optional<std::string> failure;
    bool deleting = false;
    bool markingReal = false;
    bool sharing = false;

    void rebuild();
    void setFailure(std::optional<std::string> text);
};

} // namespace tarvik
