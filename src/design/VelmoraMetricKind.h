#pragma once

#include "design/DynamicColor.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tarvik {

// The kinds of ride numbers, each with a fixed title, unit, pictogram and card tint.
enum class VelmoraMetricKind : std::uint8_t {
    duration,
    power,
    heartRate,
    cadence,
    speed,
    distance,
    trainingStress,
    intensity,
};

inline constexpr std::array<VelmoraMetricKind, 8> allVelmoraMetricKinds {
    VelmoraMetricKind::duration,
    VelmoraMetricKind::power,
    VelmoraMetricKind::heartRate,
    VelmoraMetricKind::cadence,
    VelmoraMetricKind::speed,
    VelmoraMetricKind::distance,
    VelmoraMetricKind::trainingStress,
    VelmoraMetricKind::intensity,
};

std::string_view title(VelmoraMetricKind kind);
std::optional<std::string_view> unit(VelmoraMetricKind kind);
// The platform symbol name of the kind's pictogram (see SystemSymbol).
std::string_view symbol(VelmoraMetricKind kind);
DynamicColor defaultTint(VelmoraMetricKind kind);

} // namespace tarvik
