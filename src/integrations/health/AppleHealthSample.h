#pragma once

#include "foundation/Date.h"

#include <optional>
#include <string_view>

namespace tarvik {

// One value written with a health workout over the period it covers, in the unit of its kind:
// kilojoules, beats per minute, watts, revolutions per minute.
struct AppleHealthSample {
    enum class Kind { activeEnergy, heartRate, cyclingPower, cyclingCadence };

    Kind kind = Kind::activeEnergy;
    Date start;
    Date end;
    double value = 0;

    bool operator==(const AppleHealthSample&) const = default;
};

inline constexpr AppleHealthSample::Kind allAppleHealthSampleKinds[] = {
    AppleHealthSample::Kind::activeEnergy, AppleHealthSample::Kind::heartRate, AppleHealthSample::Kind::cyclingPower,
    AppleHealthSample::Kind::cyclingCadence};

// The case names.
std::string_view toString(AppleHealthSample::Kind kind);
bool parse(std::string_view raw, AppleHealthSample::Kind* out);

} // namespace tarvik
