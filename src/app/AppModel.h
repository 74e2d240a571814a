#pragma once

#include "app/AppModelPhase.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/controller/RideSessionStore.h"
#include "stubs/VelmoraRideSync.h"
#include "training/FTPHistory.h"

#include <qcoro/qcorotask.h>

namespace tarvik {

// The root model of one opened rider, as the rider accounts, the screen decision and the launch
// gate use it. The model with its environment, bootstrap and controllers implements this; until it
// exists a stand-in does. Main thread only.
class AppModel {
public:
    using Phase = AppModelPhase;

    virtual ~AppModel() = default;

    // The ride in progress (`activeRide`).
    virtual ActiveRideController& activeRide() const = 0;
    // The rider's account service (`environment.velmoraSync`).
    virtual VelmoraRideSync& velmoraSync() const = 0;
    // The recovery record store of the rider's space (`environment.rideSessionStore`).
    virtual RideSessionStore rideSessionStore() const = 0;

    virtual Phase phase() const = 0;
    virtual const FTPHistory& ftpHistory() const = 0;
    // Onboarding with a signed-in session whose account has not been checked yet.
    virtual bool checkingAccount() const = 0;

    // A session exists and the rider's settings hold the TrainingPeaks-connected flag.
    virtual bool expectsTrainingPeaks() const = 0;
    // Loads the rider's integration connections; never fails.
    virtual QCoro::Task<> loadConnections() = 0;

    // Stops the model's loops and work before the next rider's model is made.
    virtual void shutdown() = 0;
};

} // namespace tarvik
