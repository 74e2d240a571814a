#pragma once

#include "devices/DiscoveredDevice.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// Folds advertisements and signal-strength readings into the sorted list of discovered devices.
// Repeated identical observations change nothing, and signal strength is damped 1 to 3, so a
// steady device settles and stops producing new lists. The list holds each id once.
class DiscoveryList {
public:
    // The list after observing device `id`, or nothing when it would not change. The observed
    // name replaces the stored one, services accumulate, and a signal strength outside -126…-1 is
    // not a reading. Sorted by name, case-insensitively in the current locale's collation; devices
    // whose names compare equal keep their order (the changed device goes after them).
    static std::optional<std::vector<DiscoveredDevice>> folding(const std::string& id, const std::string& name,
                                                                const std::set<std::string>& services, int rssi,
                                                                const std::vector<DiscoveredDevice>& list);

    // The name order: negative, zero or positive. Case-insensitive and locale-aware (the process's
    // LC_CTYPE and LC_COLLATE, which the app sets from the environment).
    static int compareNames(std::string_view a, std::string_view b);
};

} // namespace tarvik
