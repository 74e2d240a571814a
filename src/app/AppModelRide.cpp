// The model's one meeting point with the controller of the ride in progress: how it is made and
// what the app shell asks of it. The controller is still the least body of its subsystem, which
// knows only its status; the requests below are recorded so the shell's decisions can be seen,
// and become the controller's own calls (recoverAtLaunch, markForeground, flushAtRiskMoment,
// pause, reconnectTrainer, shift) once it has them.

#include "app/AppModel.h"

namespace tarvik {

std::unique_ptr<ActiveRideController> AppModel::makeRideController()
{
    // The controller takes the trainer, recorder, history, session store, persistence error,
    // uploader and ride sync of `env`, and providers of weight, course, shift difficulty, hill
    // feel and remembered devices, each over its own copy of `env`; it then holds the restored
    // ride for the world.
    return std::make_unique<ActiveRideController>();
}

std::optional<std::string> AppModel::recoverRideAtLaunch()
{
    ++requests.recoveries;
    return std::nullopt;
}

void AppModel::markRideForeground()
{
    ++requests.foregrounds;
}

void AppModel::flushRideAtRiskMoment()
{
    ++requests.flushes;
}

void AppModel::pauseRideForSleep()
{
    ++requests.pauses;
}

void AppModel::reconnectRideTrainer()
{
    ++requests.reconnects;
}

void AppModel::shiftRide(ShiftInput)
{
}

} // namespace tarvik
