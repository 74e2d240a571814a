#pragma once

#include "ride/controller/ActiveRideController.h"

namespace tarvik {

// What the tests read inside ActiveRideController: state the program keeps to itself.
struct ActiveRideControllerInternals {
    static bool timerRunning(const ActiveRideController& it) { return it.clockRunning; }
    static bool reconnectScheduled(const ActiveRideController& it) { return it.reconnectTask.holdsWork(); }
};

} // namespace tarvik
