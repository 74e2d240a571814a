#pragma once

#include "devices/DeviceType.h"
#include "devices/RememberedDevice.h"
#include "devices/RideDevice.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarvik {

// The devices that took part in a ride: grows as remembered, active devices and the trainer are
// seen, never loses one; `connected` only turns on, `disconnects` only grows, names are filled
// once and info gains keys. Held by the active ride controller, saved with the running ride, the
// ride history and (condensed) the upload.
struct RideDeviceReport {
    using InfoLookup = std::function<std::map<std::string, std::string>(const std::string& id)>;

    static constexpr std::size_t maximumDevices = 32;

    std::vector<RideDevice> devices;

    // Brings the report up to date and answers whether `devices` changed. `trainerID` is the
    // service's trainer while it is connected; `connectedIDs`, `trainerProtocol` and `info` come
    // from the ConnectedDeviceReporting of the process.
    bool update(const std::vector<RememberedDevice>& remembered, const std::set<std::string>& connectedIDs,
                const std::optional<std::string>& trainerID, const std::optional<std::string>& trainerProtocol,
                const InfoLookup& info);
    // Counts one drop on the trainer entry of `id`, else on the first trainer entry.
    void recordTrainerDrop(const std::optional<std::string>& id);

    bool operator==(const RideDeviceReport&) const = default;

private:
    void add(const std::string& id, const std::optional<std::string>& name, DeviceType role);
};

} // namespace tarvik
