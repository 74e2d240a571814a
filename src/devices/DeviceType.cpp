#include "devices/DeviceType.h"

#include <array>
#include <utility>

namespace tarvik {

namespace {

constexpr std::array<std::pair<DeviceType, std::string_view>, 5> rawValues {{
    {DeviceType::trainer, "trainer"},
    {DeviceType::heartRate, "heartRate"},
    {DeviceType::power, "power"},
    {DeviceType::cadence, "cadence"},
    {DeviceType::controller, "controller"},
}};

} // namespace

std::string_view toString(DeviceType type)
{
    for (const auto& [value, raw] : rawValues) {
        if (value == type)
            return raw;
    }
    return {};
}

std::string label(DeviceType type)
{
    switch (type) {
    case DeviceType::trainer: return "Trainer";
    case DeviceType::heartRate: return "Heart Rate Monitor";
    case DeviceType::power: return "Power Meter";
    case DeviceType::cadence: return "Cadence Sensor";
    case DeviceType::controller: return "Controller";
    }
    return {};
}

bool parse(std::string_view raw, DeviceType* out)
{
    for (const auto& [value, text] : rawValues) {
        if (text == raw) {
            *out = value;
            return true;
        }
    }
    return false;
}

} // namespace tarvik
