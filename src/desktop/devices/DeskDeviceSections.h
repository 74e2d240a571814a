#pragma once

#include "devices/DeviceType.h"

#include <array>
#include <string>

namespace tarvik {

// The words the devices page names its roles with (distinct from the general role labels).
namespace DeskDeviceSections {

// Board order of the roles: it orders the page's slots, an owned device's roles and the role of
// a nearby device.
inline constexpr std::array<DeviceType, 5> boardOrder {DeviceType::trainer, DeviceType::power, DeviceType::cadence,
                                                       DeviceType::heartRate, DeviceType::controller};

// "Trainer", "Heart rate", "Power", "Cadence", "Shifters".
std::string deskTitle(DeviceType type);
// The role's devices in plural, lower case: "trainers", ... (inside "Looking for %@…").
std::string deskPlural(DeviceType type);
// One sentence at the head of the role's sources panel.
std::string deskBlurb(DeviceType type);
// Accessibility hint of a closed slot card.
std::string deskSourcesHint(DeviceType type);
// Accessibility label of the control that picks `name` for the role.
std::string deskUseLabel(DeviceType type, const std::string& name);
// The unit of the role's live number: "bpm", "W", "rpm"; empty for trainer and controller.
std::string unit(DeviceType type);

} // namespace DeskDeviceSections

} // namespace tarvik
