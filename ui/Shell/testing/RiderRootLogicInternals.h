#pragma once

#include "Shell/RiderRootLogic.h"

namespace tarvik {

// What the tests read inside RiderRootLogic: state the program keeps to itself.
struct RiderRootLogicInternals {
    // The once-per-process claim of the launch logo, and a fresh process's claim for each test.
    static bool launchSplashPlayed() { return RiderRootLogic::launchSplashWasPlayed; }
    static void resetLaunchSplash() { RiderRootLogic::launchSplashWasPlayed = false; }
};

} // namespace tarvik
