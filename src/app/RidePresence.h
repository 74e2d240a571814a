#pragma once

#include "account/client/VelmoraClient.h"
#include "diagnostics/InstallIdentity.h"
#include "foundation/CancelToken.h"
#include "foundation/Scheduler.h"
#include "foundation/qt/TaskHandle.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tarvik {

class ActiveRideController;
class VelmoraRideSync;

// Tells the account backend every 30 s that this installation is on a live ride, keyed by the
// installation, not the rider, and withdraws the report once on the first pass after the ride
// stops being live. A simulated ride is never reported; a paused one only for a signed-in rider.
// Every failure is dropped; the next pass tries again. Main thread only.
class RidePresence final : public std::enable_shared_from_this<RidePresence> {
public:
    static constexpr double interval = 30.0;
    // Course and workout names are cut to this many characters.
    static constexpr std::size_t nameLimit = 120;

    RidePresence(ActiveRideController& activeRide, std::shared_ptr<VelmoraRideSync> sync, VelmoraClient client,
                 InstallIdentity installIdentity, std::shared_ptr<Scheduler> scheduler);
    ~RidePresence();

    // Starts the loop: a pass at once, then one every 30 s until `task` is cancelled or this
    // object is gone. The object must be held by a shared_ptr.
    void start();
    // One pass; never fails. Keeps the object alive while it runs.
    QCoro::Task<> tick();

    bool reportedRiding() const { return reported; }
    // The loop, for the app model's shutdown to cancel; none before `start`.
    const std::optional<TaskHandle<>>& task() const { return loop; }
    // Where the rider's attention is ("app", "hud", "hidden"); set by the ride overlay.
    std::function<std::optional<std::string>()> focusProvider;

private:
    ActiveRideController& activeRide;
    std::shared_ptr<VelmoraRideSync> sync;
    VelmoraClient client;
    InstallIdentity installIdentity;
    std::shared_ptr<Scheduler> scheduler;
    bool reported = false;
    std::optional<TaskHandle<>> loop;
};

} // namespace tarvik
