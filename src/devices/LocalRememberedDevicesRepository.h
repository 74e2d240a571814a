#pragma once

#include "devices/DeviceType.h"
#include "devices/RememberedDevice.h"
#include "foundation/KeyValueStore.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The remembered devices of the computer's user (not of one rider), kept as one JSON array under
// "remembered_devices_v1" of the process-wide settings. Holds no cache: every operation reads the
// store afresh and writes a change back at once, so every copy sees the same list.
//
// Every list is normalised after loading and before saving: for each role but controller at most
// one entry is active, the first active one in list order; any number of controllers may be.
// Undecodable stored data never throws (bad entries are dropped, a bad whole reads as empty); a
// store that cannot be read or written throws its error from every operation.
class LocalRememberedDevicesRepository {
public:
    static constexpr std::string_view storeKey = "remembered_devices_v1";

    explicit LocalRememberedDevicesRepository(std::shared_ptr<KeyValueStore> store);

    std::vector<RememberedDevice> load() const;
    // The first entry of that role that is active.
    std::optional<RememberedDevice> active(DeviceType type) const;
    // Adds an entry per role not yet remembered for `id` (active when it is a controller or no
    // entry of its role is active) and saves. Answers one entry per role, in the order of the
    // roles' raw values; entries already there come back unchanged, with their stored names.
    std::vector<RememberedDevice> rememberDetected(const std::string& id, const std::string& name,
                                                   const std::set<DeviceType>& types) const;
    // Sets the flag of the (id, type) entries; activating a role other than controller first
    // deactivates every entry of that role.
    void setActive(const std::string& id, DeviceType type, bool active) const;
    // Removes the (id, type) entries; the others keep their order.
    void forget(const std::string& id, DeviceType type) const;

    const std::shared_ptr<KeyValueStore>& store() const { return settings; }

private:
    void save(std::vector<RememberedDevice> devices) const;

    std::shared_ptr<KeyValueStore> settings;
};

} // namespace tarvik
