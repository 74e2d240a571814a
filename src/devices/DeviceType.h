#pragma once

#include <string>
#include <string_view>

namespace tarvik {

// The role a device plays for the rider. The raw values are the case names.
enum class DeviceType { trainer, heartRate, power, cadence, controller };

std::string_view toString(DeviceType type);
// The role's name as the rider reads it ("Heart Rate Monitor").
std::string label(DeviceType type);
// False, leaving `out` alone, for any text that is not exactly one of the raw values.
bool parse(std::string_view raw, DeviceType* out);

} // namespace tarvik
