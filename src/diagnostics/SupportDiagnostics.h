#pragma once

#include "devices/RememberedDevice.h"
#include "devices/TrainerConnection.h"

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tarvik {

// The install, the app version and the system as `key=value` lines for a support report, and the
// rider's paired devices and trainer link as a second block. Neither names a device as the rider
// named it.
struct SupportDiagnostics {
    std::string installID;
    std::string version;  // "—" when the bundle has none
    std::string build;    // "—" when none
    std::string platform; // "Linux"
    std::string operatingSystem;

    bool operator==(const SupportDiagnostics&) const = default;

    // install_id=, version=, build=, platform=, os= joined by line feeds, none at the end.
    std::string clipboardText() const;

    // "[devices]", "trainer_link=…", "trainer_error=…" when there is an error, then one line per
    // remembered device ("<role> <family> <protocol> <transport> active|inactive
    // connected|not_connected") or "none paired". `trainerID` counts as connected.
    static std::string devices(const std::vector<RememberedDevice>& remembered,
                               const std::set<std::string>& connectedIDs, TrainerConnection trainerState,
                               const std::optional<std::string>& trainerID,
                               const std::optional<std::string>& trainerError);

    // The services the rider's account is connected to, as a third block: "[services]",
    // "account=signed_in" or "account=signed_out", then, signed in, one "<service>=<state>" line
    // per service in the given order ("connected", "reconnect_required", "not_connected" or
    // "unknown" while the account has not said).
    static std::string services(bool signedIn, const std::vector<std::pair<std::string, std::string>>& states);
};

} // namespace tarvik
