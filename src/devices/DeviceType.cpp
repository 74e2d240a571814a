/*
 * Converts a device role to and from its raw text through one shared table, so the two directions
 * cannot drift apart, and to a rider-facing name through a separate switch.
 */
#include "devices/DeviceType.h"

#include "foundation/EnumTable.h"

#include <array>
#include <utility>

namespace tarvik {

namespace {

constexpr EnumTable<DeviceType, 5> rawValues {{{
    {DeviceType::trainer, "trainer"},
    {DeviceType::heartRate, "heartRate"},
    {DeviceType::power, "power"},
    {DeviceType::cadence, "cadence"},
    {DeviceType::controller, "controller"},
}}};

} // namespace

std::string_view toString(DeviceType type)
{
    return rawValues.toString(type);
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
    // Reached only for a value outside the enumerators, such as a cast integer, which gets an
    // empty label.
    return {};
}

bool parse(std::string_view raw, DeviceType* out)
{
    return rawValues.parse(raw, out);
}

} // namespace tarvik
