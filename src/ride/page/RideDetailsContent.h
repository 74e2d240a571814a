#pragma once

#include "ride/page/DeskRideContext.h"

#include <optional>
#include <vector>

namespace tarvik {

using RideReading = RideFieldReading;

// The numbers of the hero and details widgets.
struct RideDetailsContent {
    struct Number {
        RideField field = RideField::duration;
        std::optional<RideReading> reading; // none when the ride has no such number
        bool operator==(const Number&) const = default;
    };

    // Fields with a reading; while editing also those without one.
    static std::vector<Number> readings(const DeskRideContext& ctx, const std::vector<RideField>& fields, bool editing);
};

} // namespace tarvik
