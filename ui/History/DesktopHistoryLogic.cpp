#include "DesktopHistoryLogic.h"

#include "app/AppModel.h"
#include "events/store/DeskSocial.h"
#include "library/CatalogLookup.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/history/RidePageServices.h"

namespace tarvik {

DesktopHistoryLogic::DesktopHistoryLogic(QObject* parent)
    : QObject(parent)
{
}

DesktopHistoryLogic::~DesktopHistoryLogic() = default;

void DesktopHistoryLogic::setLibrary(DeskLibraryHost* value)
{
    if (libraryHost == value)
        return;
    libraryHost = value;
    disconnect(libraryChanges);
    // A ride's page open while the library changes follows the workout it may have followed.
    if (libraryHost && libraryHost->library())
        libraryChanges = connect(libraryHost->library().get(), &WorkoutLibraryViewModel::changed, this, [this] {
            HistoryRidePage* opened = history ? history->opened() : nullptr;
            RidePageHost* host = opened ? opened->host() : nullptr;
            if (host && host->ctx())
                host->followCandidate(rerunTarget(host->ctx()->ride.summary));
        });
    emit libraryChanged();
}

QObject* DesktopHistoryLogic::socialObject() const
{
    return socialStore.data();
}

void DesktopHistoryLogic::setSocialObject(QObject* value)
{
    auto* found = qobject_cast<DeskSocial*>(value);
    if (socialStore == found)
        return;
    socialStore = found;
    emit socialChanged();
}

std::optional<CatalogWorkout> DesktopHistoryLogic::rerunTarget(const RideSummary& ride) const
{
    if (!libraryHost || !libraryHost->library())
        return std::nullopt;
    return rerunWorkout(ride, libraryHost->library()->allItems());
}

QObject* DesktopHistoryLogic::appModelObject() const
{
    return app.get();
}

void DesktopHistoryLogic::setAppModelObject(QObject* value)
{
    // Made once with the page, for the rider's app model.
    if (history || !value)
        return;
    auto* found = qobject_cast<AppModel*>(value);
    if (!found)
        return;
    app = found->shared_from_this();
    const AppEnvironment& env = app->environment();
    RideHistoryScreen::Services s;
    s.list.history = env.rideHistory;
    s.list.sync = env.velmoraSync;
    s.list.activeRide = &app->activeRide();
    s.list.zones = env.trainingZones;
    s.list.ftp = [app = std::weak_ptr<AppModel>(app)] {
        const auto model = app.lock();
        return model ? RidePageServices::currentFTP(*model) : 200;
    };
    if (!env.rideHistory)
        s.list.storageError = "Ride storage is unavailable.";
    // The screen lives in this object, so its callbacks may hold it.
    s.list.rerunTarget = [this](const RideSummary& ride) { return rerunTarget(ride); };
    s.onRerun = [this](const CatalogWorkout& workout) {
        if (!libraryHost)
            return;
        libraryHost->page()->showPreview(workout);
        emit rideAgain();
    };
    s.pageServices = [this, app = std::weak_ptr<AppModel>(app)](const CompletedRide& ride, bool isRemote) {
        const auto model = app.lock();
        if (!model)
            return RidePageHost::Services {};
        // The workout the ride was ridden from gives the page its plan.
        auto services = RidePageServices::of(*model, ride.summary, rerunTarget(ride.summary));
        // A ride read from the account has its plan drawn from the workout it followed.
        services.drawsPlan = isRemote;
        services.social = socialStore;
        return services;
    };
    history = std::make_unique<RideHistoryScreen>(std::move(s));
    emit modelChanged();
}

} // namespace tarvik
