/*
 * Turns a colour role into its stable text name, adding the index only for zones: index 3 gives
 * "zone3".
 */
#include "ride/page/RidePageInk.h"

namespace tarvik {

std::string RidePageInk::name() const
{
    switch (role) {
    case Role::zone: return "zone" + std::to_string(zone);
    case Role::power: return "power";
    case Role::heartRate: return "heartRate";
    case Role::cadence: return "cadence";
    case Role::warning: return "warning";
    case Role::ok: return "ok";
    case Role::ink: return "ink";
    case Role::ink2: return "ink2";
    case Role::ink3: return "ink3";
    case Role::sun: return "sun";
    }
    // Reached only by a value outside the enumerators.
    return "ink";
}

} // namespace tarvik
