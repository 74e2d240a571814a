/*
 * Builds the history screen from the first app model it is given and announces both to QML with
 * one signal. The model's environment supplies storage, sync and zones up front, while the FTP and
 * the page services are asked for later through callbacks.
 */
#include "DesktopHistoryLogic.h"

#include "app/AppModel.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/history/RidePageServices.h"

namespace tarvik {

DesktopHistoryLogic::DesktopHistoryLogic(QObject* parent)
    : QObject(parent)
{
}

DesktopHistoryLogic::~DesktopHistoryLogic() = default;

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
    // Throws unless a shared_ptr already owns the model.
    app = found->shared_from_this();
    const AppEnvironment& env = app->environment();
    RideHistoryScreen::Services s;
    s.list.history = env.rideHistory;
    s.list.sync = env.velmoraSync;
    // A bare pointer into the model; app is declared before history, so the screen is destroyed
    // first.
    s.list.activeRide = &app->activeRide();
    s.list.zones = env.trainingZones;
    // Held weakly so the callback does not keep the model alive; once it is gone the answer is
    // 200.
    s.list.ftp = [app = std::weak_ptr<AppModel>(app)] {
        const auto model = app.lock();
        return model ? RidePageServices::currentFTP(*model) : 200;
    };
    if (!env.rideHistory)
        s.list.storageError = "Ride storage is unavailable.";
    s.pageServices = [app = std::weak_ptr<AppModel>(app)](const CompletedRide& ride, bool isRemote) {
        const auto model = app.lock();
        if (!model)
            return RidePageHost::Services {};
        auto services = RidePageServices::of(*model, ride.summary, std::nullopt);
        // A ride read from the account has its plan drawn from the workout it followed.
        services.drawsPlan = isRemote;
        return services;
    };
    history = std::make_unique<RideHistoryScreen>(std::move(s));
    emit modelChanged();
}

} // namespace tarvik
