#pragma once

#include "updates/UpdateInstallBlocker.h"

#include <optional>

namespace tarvik {

class RiderAccounts;

// Whether something of the rider's keeps a ready update from installing at quit.
struct DesktopUpdateGate {
    // First match wins: no accounts yet (nothing is known, so a ride may be unsaved), a ride
    // active or saving, a ride left to recover, unsaved workout changes.
    static std::optional<UpdateInstallBlocker> blocker(const RiderAccounts* accounts, bool unsavedWorkout);
};

} // namespace tarvik
