#include "app/DesktopUpdateGate.h"

#include "app/AppModel.h"
#include "app/RiderAccounts.h"
#include "ride/controller/ActiveRideController.h"

namespace tarvik {

std::optional<UpdateInstallBlocker> DesktopUpdateGate::blocker(const RiderAccounts* accounts, bool unsavedWorkout)
{
    if (!accounts)
        return UpdateInstallBlocker::unsavedRide;
    if (const AppModel* model = accounts->model()) {
        if (model->activeRide().underway())
            return UpdateInstallBlocker::activeRide;
    }
    // A completed ride whose save failed is reported by the ride controller once it keeps one.
    if (accounts->hasRecoverableRide())
        return UpdateInstallBlocker::unsavedRide;
    if (unsavedWorkout)
        return UpdateInstallBlocker::unsavedWorkout;
    return std::nullopt;
}

} // namespace tarvik
