#pragma once

#include "desktop/devices/DeviceOption.h"
#include "devices/DeviceType.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// What a role's slot card shows.
enum class DeskSlotState { suggest, live, waiting, connecting, offline, withTrainer, scanning };

std::string_view toString(DeskSlotState state);

// One role's slot on the devices board.
struct DeskSlot {
    DeviceType type = DeviceType::trainer;
    DeskSlotState state = DeskSlotState::scanning;
    std::optional<DeviceOption> suggestion; // the proposed nearby device, `suggest` only
    std::optional<std::string> title;
    std::string line;
    bool fromTrainer = false;

    bool operator==(const DeskSlot&) const = default;
};

} // namespace tarvik
