#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

namespace tarvik {

// What a device service knows about the devices it links: which are live, how the trainer is
// controlled, and what each device told about itself. The diagnostics monitor and the ride's
// device report read it.
class ConnectedDeviceReporting {
public:
    virtual ~ConnectedDeviceReporting() = default;

    // Ids of the devices that currently have a live link.
    virtual std::set<std::string> connectedDeviceIDs() const = 0;
    // Short name of the held trainer's control protocol ("fec", "saris", ...) when known.
    virtual std::optional<std::string> trainerProtocol() const = 0;
    // Manufacturer, model, firmware and the like; empty when nothing is known.
    virtual std::map<std::string, std::string> deviceInfo(const std::string& id) const = 0;
};

} // namespace tarvik
