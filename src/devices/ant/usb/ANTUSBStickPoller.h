#pragma once

#include <algorithm>
#include <optional>
#include <vector>

namespace tarvik {

// Finds sticks arriving and leaving by looking at the device list every few seconds, for a
// libusb without hotplug notifications. A stick is opened at the second look that finds it, so
// udev has had the time to grant access, and one that failed to open is left alone until it is
// pulled out. `Device` compares equal for the same plugged-in device.
template<typename Device>
class ANTUSBStickPoller {
public:
    enum class Action { none, open, close };
    struct Step {
        Action action = Action::none;
        std::optional<Device> device; // the stick to open
    };

    // `present`: the sticks of this look; `open`: the stick open now, if any.
    Step next(const std::vector<Device>& present, const std::optional<Device>& open)
    {
        const auto isPresent = [&](const Device& d) { return std::find(present.begin(), present.end(), d) != present.end(); };
        std::erase_if(failed, [&](const Device& d) { return !isPresent(d); });
        if (open) {
            seen.reset();
            return {isPresent(*open) ? Action::none : Action::close, std::nullopt};
        }
        const auto candidate = std::find_if(present.begin(), present.end(), [&](const Device& d) {
            return std::find(failed.begin(), failed.end(), d) == failed.end();
        });
        if (candidate == present.end()) {
            seen.reset();
            return {};
        }
        if (seen && *seen == *candidate) {
            seen.reset();
            return {Action::open, *candidate};
        }
        seen = *candidate;
        return {};
    }

    // The stick could not be opened: no more tries while it stays plugged in.
    void openFailed(const Device& device)
    {
        if (std::find(failed.begin(), failed.end(), device) == failed.end())
            failed.push_back(device);
    }

private:
    std::optional<Device> seen;
    std::vector<Device> failed;
};

} // namespace tarvik
