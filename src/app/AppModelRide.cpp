// The model's one meeting point with the controller of the ride in progress: how it is made and
// what the app shell asks of it.

#include "app/AppModel.h"

#include "app/AppModelLog.h"
#include "app/RiderAccountsLog.h"
#include "app/RideUsageEvents.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/courses/RouteCatalog.h"

namespace tarvik {

std::unique_ptr<ActiveRideController> AppModel::makeRideController()
{
    ActiveRideController::Services services;
    services.trainer = env.trainer;
    services.recorder = env.rideRecorder;
    services.history = env.rideHistory;
    services.sessionStore = env.rideSessionStore;
    services.persistenceError = env.ridePersistenceError;
    services.uploader = env.intervalsUploader;
    // A kept ride goes to the account's upload queue too.
    services.velmoraSync = env.velmoraSync;
    // Each provider reads the rider's settings afresh when the ride asks, over the rider's own
    // profile store; a setting that cannot be read falls back to its default.
    const LocalRiderProfileRepository profile = env.riderProfile;
    services.riderWeightProvider = [profile] { return profile.weightKGOrDefault(); };
    services.routeProvider = [profile]() -> std::optional<Route> {
        try {
            return RouteCatalog::load(profile.routeIDOrDefault());
        } catch (const std::exception& error) {
            qCWarning(startupLog, "Could not load the chosen course: %s", describeError(error).c_str());
            return std::nullopt;
        }
    };
    services.shiftDifficultyProvider = [profile] { return profile.shiftDifficultyOrDefault(); };
    services.hillFeelProvider = [profile] { return profile.hillFeelOrDefault(); };
    services.rememberedDevices = [devices = env.rememberedDevices]() -> std::vector<RememberedDevice> {
        if (!devices)
            return {};
        try {
            return devices->load();
        } catch (const std::exception& error) {
            qCWarning(startupLog, "Could not read the remembered devices: %s", describeError(error).c_str());
            return {};
        }
    };
    services.deviceReporter = env.connectedDevices;
    if (env.rideSideEffects)
        services.sideEffects = env.rideSideEffects();
    services.scheduler = env.scheduler.get();
    services.automaticallyTicks = true;
    services.analytics = std::make_shared<RideUsageEvents>(env.analytics);
    // The one focus hook the ride overlay sets on the presence also counts the ride's seconds per
    // focus for its usage events; the presence is made after the ride, so it is read when asked.
    services.focusProvider = [this]() -> std::optional<std::string> {
        if (!ridePresence || !ridePresence->focusProvider)
            return std::nullopt;
        return ridePresence->focusProvider();
    };

    auto controller = std::make_unique<ActiveRideController>(std::move(services));
    controller->setHoldsRestoredRideForWorld(true);
    return controller;
}

std::optional<std::string> AppModel::recoverRideAtLaunch()
{
    return ride->recoverAtLaunch();
}

void AppModel::markRideForeground()
{
    ride->markForeground();
}

void AppModel::flushRideAtRiskMoment()
{
    ride->flushAtRiskMoment();
}

void AppModel::pauseRideForSleep()
{
    ride->pause();
}

void AppModel::reconnectRideTrainer()
{
    try {
        ride->reconnect();
    } catch (const std::exception& error) {
        qCWarning(startupLog, "Could not reconnect the trainer: %s", describeError(error).c_str());
    }
}

void AppModel::shiftRide(ShiftInput input)
{
    ride->shift(input);
}

} // namespace tarvik
