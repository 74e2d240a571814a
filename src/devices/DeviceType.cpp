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
